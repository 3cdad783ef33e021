#!/usr/bin/env bash
# make run: starts the simulated server pair on 127.0.0.1-4 at the default profile's REST port
# (9999) and session port (15352) with the demo intercom, trusts its test CA, runs the console and
# stops the simulator again.
# Usage: scripts/run-console.sh BUILD_DIR [SIM] [console arguments...]   (SIM=0: console alone)
set -euo pipefail
build=${1:-build}
sim=${2:-1}
shift $(( $# > 2 ? 2 : $# ))
console="$build/intercom_console"
if [ ! -x "$console" ]; then
  echo "run: $console is not built" >&2
  exit 1
fi
if [ "$sim" = "0" ]; then
  exec "$console" "$@"
fi

simbin="$build/tests/sim/intercom_sim"
port=9999
session_port=15352
mkdir -p "$build/run" "$build/certs/rest"
run="$(cd "$build/run" && pwd)"
for address in 127.0.0.1 127.0.0.2 127.0.0.3 127.0.0.4; do
  for p in $port $session_port; do
    if (exec 3<>"/dev/tcp/$address/$p") 2>/dev/null; then
      echo "run: port $p on $address is busy: stop what listens there, or run 'make run SIM=0'" >&2
      exit 1
    fi
  done
done
# The demo intercom: the stateful simulator over the demo folder (its server.json gives the
# addresses, the ports above, the logins and the
# audio link's stream and tone); what the console changes is kept while it runs. Its servers run
# the devices in diagnostic mode, so the devices tab shows the diagnostics and sine-detector pages.
"$simbin" --state "$(dirname "$0")/../tests/sim/fixtures/demo" --make-certs "$run/certs" --port $port \
  --session-port $session_port --diagnostic-mode on > "$run/sim.log" 2>&1 &
simpid=$!
# Also when the simulator was stopped already (after the console, to measure what it heard).
trap 'kill -TERM $simpid 2>/dev/null || true; wait $simpid 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  grep -q "serving" "$run/sim.log" 2>/dev/null && break
  if ! kill -0 $simpid 2>/dev/null; then
    echo "run: the simulator did not start:" >&2
    cat "$run/sim.log" >&2
    exit 1
  fi
  sleep 0.1
done
cp "$run/certs/ca.pem" "$build/certs/rest/ca.pem"
echo "Simulated servers: A on 127.0.0.1, B on 127.0.0.2 (REST port $port, session port $session_port)." \
  "Demo login: voder / voder-demo"
# Audio without a sound card: only the console is pointed at an ALSA configuration of our own,
# whose "default" is the simulated card: it captures a generated tone (440 Hz) and plays into
# console-playback.raw (48 kHz mono, 16-bit). With a card nothing changes.
audio_env=()
if ! ls -d /proc/asound/card[0-9]* >/dev/null 2>&1; then
  card="$(cd "$build/tests/sim" && pwd)/libasound_module_pcm_simcard.so"
  rm -f "$run/console-playback.raw"
  "$simbin" --write-tone "$run/demo-tone.raw" 440 -20 5 48000
  cat > "$run/demo-alsa.conf" <<ALSA
pcm_type.simcard { lib "$card" }
pcm.!default {
  type asym
  playback.pcm { type plug slave.pcm { type simcard rate 48000 channels 1 outfile "$run/console-playback.raw" } }
  capture.pcm { type plug slave.pcm { type simcard rate 48000 channels 1 infile "$run/demo-tone.raw" } }
  hint { show on description "Simulated sound card" }
}
ALSA
  audio_env=(ALSA_CONFIG_PATH="$run/demo-alsa.conf")
  echo "No sound card: the console captures a 440 Hz tone and plays into $run/console-playback.raw."
fi
status=0
env "${audio_env[@]}" "$console" "$@" || status=$?
if [ ${#audio_env[@]} -gt 0 ]; then
  kill -TERM $simpid 2>/dev/null || true; wait $simpid 2>/dev/null || true
  echo "Console played: $("$simbin" --measure "$run/console-playback.raw" 48000) (the simulator sends 660 Hz)."
  grep "audio from the console" "$run/sim.log" || echo "The simulator heard no audio from the console."
fi
exit $status
