#!/usr/bin/env bash
# Start-up time of kestrovane: from the process start to its main window shown on the display,
# over several runs, with a private preferences file and no server (the program waits at its
# log-in); and the number of shared libraries mapped once the window shows. Needs a display (run under xvfb-run without one) and xdotool.
#
#   bash bench/app/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
runs="${2:-10}"
exe="$build/src/main/kestrovane"
[ -x "$exe" ] || { echo "build kestrovane first: $exe" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "needs a display: xvfb-run -a bash $0 $*" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
sandbox="$(mktemp -d /tmp/kestro-startup.XXXXXX)"
trap 'rm -rf "$sandbox"' EXIT
export XDG_CONFIG_HOME="$sandbox/config" HOME="$sandbox" NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"

times=()
libraries=""
for run in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$exe" &
  pid=$!
  shown=""
  # Poll every few milliseconds, without starving the program of a core on a small machine.
  for _ in $(seq 1 5000); do
    if xdotool search --onlyvisible --name '^Kestrovane$' >/dev/null 2>&1; then
      shown=$(date +%s%N)
      break
    fi
    sleep 0.005
  done
  if [ -n "$shown" ] && [ -z "$libraries" ]; then
    libraries=$(awk '$6 ~ /\.so([.0-9]*)?$/ {print $6}' "/proc/$pid/maps" 2>/dev/null | sort -u | wc -l)
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$shown" ] || { echo "run $run: the main window did not show" >&2; exit 1; }
  ms=$(( (shown - start) / 1000000 ))
  times+=("$ms")
  echo "run $run: ${ms} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to a shown main window: median ${sorted[$(( ${#sorted[@]} / 2 ))]} ms, min ${sorted[0]} ms, max ${sorted[-1]} ms over $runs runs"
echo "shared libraries mapped when the window shows (first run): ${libraries:-?}"
