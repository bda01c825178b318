#!/usr/bin/env bash
# What the program costs while a logged-in member does nothing: the CPU time (user + system, in
# percent of one core) and the wake-ups (voluntary context switches) per second of kestrovane
# logged in to the local stand-in server and left alone, measured over SECONDS seconds (60 by
# default, which hold four of the program's keep-alives, one every 15 s) after it settled; beside
# it, in the same run and on the same display, the one-frame wx program (build/bench/app/oneframe)
# left alone for as long, and the same frame sending a keep-alive-sized message over a loopback
# socket every 15 s and reading its answer (build/bench/app/wakeframe): what the toolkit alone
# costs for the same wake-ups. The program's own cost of a keep-alive is the difference per wake-up;
# measured one after the other it drifts with the machine: keepalive.sh measures it side by side.
# Needs a display (run under xvfb-run without one).
#
#   bash bench/app/idle.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
seconds="${2:-60}"
exe="$build/src/main/kestrovane"
server="$build/tools/localserver/kestro-localserver"
baseline="$build/bench/app/oneframe"
waking="$build/bench/app/wakeframe"
for f in "$exe" "$server" "$baseline" "$waking"; do [ -x "$f" ] || { echo "build it first: $f" >&2; exit 1; }; done
[ -n "${DISPLAY:-}" ] || { echo "needs a display: xvfb-run -a bash $0 $*" >&2; exit 1; }

sandbox="$(mktemp -d /tmp/kestro-idle.XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$sandbox"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$sandbox/config" HOME="$sandbox" NO_AT_BRIDGE=1

# Per thread of a process: "<thread id> <CPU time in ns> <voluntary context switches>".
threads() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(awk '{print $1}' "$task/schedstat" 2>/dev/null) \
$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null)"
  done
}
# Measures the process for the time given; prints "<percent of a core> <wake-ups a second> <CPU ms>".
# Threads that end meanwhile are left out; threads that start count from zero.
measure() {
  local before after
  before="$(threads "$1")"
  sleep "$seconds"
  after="$(threads "$1")"
  awk -v d="$seconds" 'NR == FNR { t[$1] = $2; s[$1] = $3; next }
    NF == 3 { ct += $2 - t[$1]; cs += $3 - s[$1] }
    END { printf "%.3f %.2f %.1f\n", 100 * ct / 1e9 / d, cs / d, ct / 1e6 }' <(echo "$before") <(echo "$after")
}

source "$top/bench/app/localserver.sh"

"$exe" -u idler -p idler -c 0 --port "$port" >"$sandbox/program.out" 2>&1 &
program=$!
pids+=($program)
for _ in $(seq 1 300); do
  grep -q '^S [0-9]*: 9|0|idler|' "$sandbox/server.log" && break
  sleep 0.1
done
grep -q '^S [0-9]*: 9|0|idler|' "$sandbox/server.log" || { echo "the program did not log in" >&2; exit 1; }
sleep 3
read -r cpu wakeups ms < <(measure "$program")

"$baseline" "Idle baseline" &
pids+=($!)
sleep 3
read -r bcpu bwakeups bms < <(measure "${pids[-1]}")

"$waking" "Idle baseline with keep-alives" --wake 15 &
pids+=($!)
sleep 3
read -r wcpu wwakeups wms < <(measure "${pids[-1]}")

echo "kestrovane logged in, idle: ${cpu}% of a core (${ms} ms of CPU), ${wakeups} wake-ups/s over ${seconds} s"
echo "one-frame wx program, idle: ${bcpu}% of a core (${bms} ms of CPU), ${bwakeups} wake-ups/s over ${seconds} s"
echo "one-frame wx program with a keep-alive every 15 s: ${wcpu}% of a core (${wms} ms of CPU), ${wwakeups} wake-ups/s over ${seconds} s"
awk -v p="$ms" -v w="$wms" -v s="$seconds" 'BEGIN { n = int(s / 15); if (n < 1) n = 1;
  printf "per keep-alive (%d in %d s): kestrovane %.1f ms, toolkit alone %.1f ms, the program'"'"'s own %.1f ms\n", n, s, p / n, w / n, (p - w) / n }'
