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
# addresses, the ports above and the logins); what the console changes is kept while it runs.
"$simbin" --state "$(dirname "$0")/../tests/sim/fixtures/demo" --make-certs "$run/certs" --port $port \
  --session-port $session_port > "$run/sim.log" 2>&1 &
simpid=$!
trap 'kill -TERM $simpid 2>/dev/null; wait $simpid 2>/dev/null || true' EXIT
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
status=0
"$console" "$@" || status=$?
exit $status
