#!/usr/bin/env bash
# Start-up time of kestrovane: from the process start to the X server's notice that its main
# window was mapped (build/bench/app/mapwatch reads the MapNotify as it arrives, no polling), over
# several runs, with a private preferences file and no server (the program waits at its log-in);
# beside it, run by run in the same session, the one-frame wx program (build/bench/app/oneframe)
# to its frame mapped. One more X client stays connected the whole time, so that the display is
# warm (the first GTK program after the display's last client left pays for GL start-up). Also:
# the shared libraries mapped once kestrovane's window shows.
# Needs a display (run under xvfb-run without one) and xdotool (to wait for the warm client).
#
#   bash bench/app/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
runs="${2:-10}"
exe="$build/src/main/kestrovane"
baseline="$build/bench/app/oneframe"
watch="$build/bench/app/mapwatch"
for f in "$exe" "$baseline" "$watch"; do [ -x "$f" ] || { echo "build it first: $f" >&2; exit 1; }; done
[ -n "${DISPLAY:-}" ] || { echo "needs a display: xvfb-run -a bash $0 $*" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
sandbox="$(mktemp -d /tmp/kestro-startup.XXXXXX)"
warm=""
cleanup() {
  if [ -n "$warm" ]; then kill "$warm" 2>/dev/null || true; wait "$warm" 2>/dev/null || true; fi
  rm -rf "$sandbox"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$sandbox/config" HOME="$sandbox" NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"

# The client that keeps the display warm.
"$baseline" "Warm display" &
warm=$!
for _ in $(seq 1 1000); do
  xdotool search --onlyvisible --name '^Warm display$' >/dev/null 2>&1 && break
  sleep 0.01
done

# Starts the command, prints the milliseconds to its window with the title mapped, ends it.
time_to_window() {
  local title="$1"; shift
  local libraries=()
  if [ "$1" = "$exe" ] && [ ! -s "$sandbox/libraries" ]; then libraries=(--libraries "$sandbox/libraries"); fi
  "$watch" "${libraries[@]}" "$title" "$@"
}

times=()
btimes=()
for run in $(seq 1 "$runs"); do
  ms=$(time_to_window Kestrovane "$exe")
  bms=$(time_to_window "One frame" "$baseline")
  times+=("$ms")
  btimes+=("$bms")
  echo "run $run: kestrovane ${ms} ms, one-frame program ${bms} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m=$(median "${times[@]}")
b=$(median "${btimes[@]}")
echo "start-up to a shown main window: median ${m} ms over $runs runs"
echo "one-frame wx program, same runs: median ${b} ms"
awk -v m="$m" -v b="$b" 'BEGIN { if (b > 0) printf "ratio: %.2fx\n", m / b }'
# The ratio run by run (each run's start-up over the one-frame program's right after it), and
# their median: the figure the start-up goal is about.
ratios=()
for i in "${!times[@]}"; do
  ratios+=("$(awk -v m="${times[$i]}" -v b="${btimes[$i]}" 'BEGIN { if (b > 0) printf "%.4f", m / b; else print 0 }')")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { printf "median paired ratio: %.2fx\n", v[int((NR + 1) / 2)] }'
echo "shared libraries mapped when the window shows (first run): $(cat "$sandbox/libraries" 2>/dev/null || echo '?')"
