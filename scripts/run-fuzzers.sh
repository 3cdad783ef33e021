#!/usr/bin/env bash
# Runs every libFuzzer program of the clang AddressSanitizer build (make fuzz): each for SECONDS, or for RUNS
# inputs when FUZZ_RUNS is set, JOBS programs at a time, on a working corpus in the build folder
# seeded from fuzz/corpus/<name> and fuzz/regressions/<name> (both stay as they are). A finding
# leaves its input in <build>/fuzz-artifacts/<name>/ and fails the run: once mended, copy the
# input to fuzz/regressions/<name>/, where it stays a test.
# Usage: run-fuzzers.sh <build folder> [seconds] [jobs]
set -u
build=$(cd "$1" && pwd)
seconds=${2:-60}
jobs=${3:-4}
runs=${FUZZ_RUNS:-}
root=$(cd "$(dirname "$0")/.." && pwd)

programs=()
for exe in "$build"/fuzz/fuzz_*; do
  # The seed drivers of the suite live beside them.
  [[ $exe == *_seeds ]] && continue
  [ -x "$exe" ] && programs+=("$exe")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz programs in $build/fuzz" >&2
  exit 1
fi

run_one() {
  local exe=$1 name
  name=$(basename "$exe")
  name=${name#fuzz_}
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-artifacts/$name" "$build/fuzz-logs"
  local limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  # The inputs that once failed are read first, with the seeds.
  local inputs=("$build/fuzz-corpus/$name" "$root/fuzz/corpus/$name")
  [ -d "$root/fuzz/regressions/$name" ] && inputs+=("$root/fuzz/regressions/$name")
  "$exe" "${limit[@]}" -print_final_stats=1 -rss_limit_mb=2048 -timeout=30 \
    -artifact_prefix="$build/fuzz-artifacts/$name/" \
    "${inputs[@]}" >"$build/fuzz-logs/$name.log" 2>&1
  local rc=$?
  local count
  count=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-logs/$name.log" | tail -1 | awk '{print $2}')
  if [ $rc -eq 0 ]; then
    echo "fuzz $name: ${count:-?} inputs, no finding"
  else
    echo "fuzz $name: FINDING after ${count:-?} inputs (exit $rc); see $build/fuzz-logs/$name.log and $build/fuzz-artifacts/$name/"
  fi
  return $rc
}
export -f run_one
export build seconds runs root

rm -f "$build/fuzz-logs/findings"
printf '%s\n' "${programs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@" || echo "$(basename "$1")" >>"$build/fuzz-logs/findings"' _ {}
[ -s "$build/fuzz-logs/findings" ] || exit 0
# CI keeps only the end of what a run prints: every finding is repeated here, with its reason
# and the first frames of its stack, so that the end alone says which target found what.
echo
echo "run-fuzzers: $(wc -l <"$build/fuzz-logs/findings") target(s) with a finding:"
sort "$build/fuzz-logs/findings" | while read -r exe; do
  name=${exe#fuzz_}
  echo "== $name ($build/fuzz-logs/$name.log)"
  grep -E '^==[0-9]+==(ERROR|WARNING)|^SUMMARY|ALARM|out-of-memory|Test unit written|^Base64:|^ *#[0-9]+ ' "$build/fuzz-logs/$name.log" |
    grep -vE ' in (__asan|__sanitizer|fuzzer::|__libc_start|_start|LLVMFuzzerRunDriver)' | head -20
done
exit 1
