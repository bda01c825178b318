#!/usr/bin/env bash
# The run command's second start, nothing to rebuild: from `bash scripts/run.sh` to the program's
# main window shown, over several runs; beside it, run by run in the same session, the program
# started straight with the same preferences against a server already listening (the floor the
# command adds its checks and its server to). A first start, not counted, writes the preferences.
# One more X client stays connected the whole time, so that the display is warm.
# Needs a built tree, a display (run under xvfb-run without one) and xdotool.
#
#   bash bench/app/runstart.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
runs="${2:-5}"
exe="$build/src/main/kestrovane"
server="$build/tools/localserver/kestro-localserver"
warmer="$build/bench/app/oneframe"
for f in "$exe" "$server" "$warmer"; do [ -x "$f" ] || { echo "build it first: $f" >&2; exit 1; }; done
[ -n "${DISPLAY:-}" ] || { echo "needs a display: xvfb-run -a bash $0 $*" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
sandbox="$(mktemp -d /tmp/kestro-runstart.XXXXXX)"
background=()
cleanup() {
  for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$sandbox"
}
trap cleanup EXIT
export HOME="$sandbox" NO_AT_BRIDGE=1 KESTRO_BUILD_DIR="$build"
unset XDG_CONFIG_HOME KESTRO_CMAKE_ARGS

# The client that keeps the display warm.
"$warmer" "Warm display" &
background+=($!)
for _ in $(seq 1 1000); do
  xdotool search --onlyvisible --name '^Warm display$' >/dev/null 2>&1 && break
  sleep 0.01
done

main='^Kestrovane( - .*)?$'
# Starts the command, waits for the main window; prints the milliseconds. The program (the
# command itself, or run.sh's child) is ended afterwards; run.sh then stops its server.
time_to_window() {
  local start shown="" pid program
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 12000); do
    if xdotool search --onlyvisible --name "$main" >/dev/null 2>&1; then
      shown=$(date +%s%N)
      break
    fi
    sleep 0.005
  done
  program="$pid"
  [ "$1" = "$exe" ] || program="$(pgrep -P "$pid" -x kestrovane || true)"
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 1 1000); do
    xdotool search --onlyvisible --name "$main" >/dev/null 2>&1 || break
    sleep 0.01
  done
  [ -n "$shown" ] || { echo "the main window did not show" >&2; return 1; }
  echo $(( (shown - start) / 1000000 ))
}

# The first start writes the preferences of the run command's runs.
first=$(time_to_window bash "$top/scripts/run.sh")
echo "first start (not counted): ${first} ms"

"$server" --port 0 >"$sandbox/server.out" 2>/dev/null &
background+=($!)
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$sandbox/server.out")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the baseline's server did not start" >&2; exit 1; }

times=()
btimes=()
for run in $(seq 1 "$runs"); do
  ms=$(time_to_window bash "$top/scripts/run.sh")
  bms=$(XDG_CONFIG_HOME="$sandbox/.config/kestrovane-localserver" time_to_window "$exe" -u demo -p demo -c 0 --port "$port")
  times+=("$ms")
  btimes+=("$bms")
  echo "run $run: run.sh ${ms} ms, the program started straight ${bms} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m=$(median "${times[@]}")
b=$(median "${btimes[@]}")
echo "run.sh second start to the main window: median ${m} ms over $runs runs"
echo "the program started straight, same runs: median ${b} ms"
echo "run.sh adds: $((m - b)) ms"
