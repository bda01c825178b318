#!/usr/bin/env bash
# What one keep-alive costs the logged-in program that is left alone, beside what the same wake-up
# costs the toolkit alone, all from the same run.
#
# The program (kestrovane logged in to the local stand-in server) sends its keep-alive every 15 s
# and reads the answer. The toolkit's baseline is the one-frame wx program that does the same over
# a loopback socket (build/bench/app/wakeframe). Both asleep for 15 s between wake-ups, so each
# wake-up starts with cold caches; on a shared or virtual machine that makes the CPU time of a
# single wake-up vary a lot from one minute to the next, and measuring the program and the
# baseline one after the other (idle.sh) lets that drift into the difference. Here:
#
#   cpu (the default): the program and two copies of the baseline run side by side on the same
#     display, their keep-alives spread over the 15 s (the program, then a baseline 5 s later, the
#     other baseline 5 s after that), so that each wake-up comes 5 s after another one and all
#     three meet the machine in the same state. The main thread's CPU time (user + system, from
#     /proc/PID/task/PID/schedstat) is read once a round, between the wake-ups, for ROUNDS rounds
#     of 15 s after a round of warming up. Each round gives the program's keep-alive, the two
#     baselines', the program's own cost (the program minus the mean of the baselines) and, as a
#     check of the method, the first baseline minus the second (the same program: the noise).
#     Also counted: the main thread's wake-ups and the CPU time of every other thread.
#   instructions: the program and one baseline run under callgrind for ROUNDS keep-alives each
#     (counting starts 7.5 s after a keep-alive); instructions in user space, per keep-alive,
#     of the main thread and of all threads, and the distinct lines and pages of code the main
#     thread ran. Far steadier than time, blind to caches, the kernel and the machine.
# On a virtual machine the thread's time after a long sleep is mostly not its instructions (a bare
# wake-up from poll costs 0.3-0.7 ms on the shared build machine); the two modes side by side tell
# the program's work from the machine's.
#
# Needs a display (run under xvfb-run without one) and xprop; the instructions mode needs valgrind.
# KEEPALIVE_BASELINE_ARGS is added to both baselines' command line, e.g. "--heap 60" to give them
# the program's resident memory (the line "resident memory" of the report).
#
#   taskset -c 0,1 xvfb-run -a bash bench/app/keepalive.sh [BUILD_DIR] [ROUNDS] [cpu]
#   xvfb-run -a bash bench/app/keepalive.sh [BUILD_DIR] [ROUNDS] instructions
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
rounds="${2:-8}"
mode="${3:-cpu}"
exe="$build/src/main/kestrovane"
server="$build/tools/localserver/kestro-localserver"
waking="$build/bench/app/wakeframe"
for f in "$exe" "$server" "$waking"; do [ -x "$f" ] || { echo "build it first: $f" >&2; exit 1; }; done
[ -n "${DISPLAY:-}" ] || { echo "needs a display: xvfb-run -a bash $0 $*" >&2; exit 1; }
case "$mode" in
cpu) ;;
instructions) command -v valgrind >/dev/null || { echo "needs valgrind" >&2; exit 1; } ;;
*) echo "mode: cpu or instructions" >&2; exit 1 ;;
esac
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS: a number of 15 s rounds" >&2; exit 1; }
period=15
baseline_args="${KEEPALIVE_BASELINE_ARGS:-}"
command -v xprop >/dev/null || { echo "needs xprop" >&2; exit 1; }

sandbox="$(mktemp -d /tmp/kestro-keepalive.XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$sandbox"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$sandbox/config" HOME="$sandbox" NO_AT_BRIDGE=1

# Waits without starting a process (a sleep would wake the caches this measures): until the clock
# ($EPOCHREALTIME) reaches the time given in seconds.
mkfifo "$sandbox/never"
exec {never}<>"$sandbox/never"
sleep_until() {
  local left
  left="$(awk -v t="$1" -v n="$EPOCHREALTIME" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')"
  [ "$left" = "0.000" ] || read -r -t "$left" -u "$never" _ || true
}
keepalives() { grep -c '^R [0-9]*: [0-9]*|4|' "$sandbox/server.log" || true; }

source "$top/bench/app/localserver.sh"

# The first toolkit program on a display starts GL to learn the display's visuals, leaves what it
# learnt on the root window for the programs after it, and keeps the GL libraries mapped for its
# whole life (some 50 MB resident with the software renderer). On a fresh display that would be
# the program and never the baselines, and a wake-up's CPU time grows with the resident memory of
# the process it wakes (untouched memory too, some 40 us a MB on the shared build machine). A
# first program that never wakes takes that on; it stays to the end, as the display forgets what
# it left when its last program leaves.
"$waking" "Display set-up" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  xprop -root GDK_VISUALS 2>/dev/null | grep -q = && break
  sleep 0.1
done

grind=()
if [ "$mode" = instructions ]; then
  grind=(valgrind --tool=callgrind --instr-atstart=no --separate-threads=yes --dump-instr=yes)
fi
"${grind[@]}" ${grind[@]:+--callgrind-out-file="$sandbox/program.cg"} \
  "$exe" -u idler -p idler -c 0 --port "$port" >"$sandbox/program.out" 2>&1 &
program=$!
pids+=($program)
for _ in $(seq 1 600); do
  grep -q '^S [0-9]*: 9|0|idler|' "$sandbox/server.log" && break
  sleep 0.1
done
grep -q '^S [0-9]*: 9|0|idler|' "$sandbox/server.log" || { echo "the program did not log in" >&2; exit 1; }

# The moment of the program's next keep-alive (as the server logs it), to a tenth of a second.
next_keepalive() {
  local before
  before="$(keepalives)"
  for _ in $(seq 1 $((period * 10 + 100))); do
    [ "$(keepalives)" -gt "$before" ] && { echo "$EPOCHREALTIME"; return 0; }
    sleep 0.1
  done
  echo "the program sent no keep-alive" >&2
  return 1
}

if [ "$mode" = instructions ]; then
  "${grind[@]}" --callgrind-out-file="$sandbox/baseline.cg" "$waking" "Keep-alive baseline" --wake "$period" \
    >/dev/null 2>&1 &
  baseline=$!
  pids+=($baseline)
  # A keep-alive of each that is not the first (first calls pay for lazy set-up), then count
  # from a moment between keep-alives for whole periods.
  next_keepalive >/dev/null
  at="$(next_keepalive)"
  sleep_until "$(awk -v t="$at" -v p="$period" 'BEGIN { printf "%.3f", t + p / 2 }')"
  first="$(keepalives)"
  callgrind_control -i on "$program" >/dev/null 2>&1
  callgrind_control -i on "$baseline" >/dev/null 2>&1
  sleep $((rounds * period))
  callgrind_control -d "$program" >/dev/null 2>&1
  callgrind_control -d "$baseline" >/dev/null 2>&1
  sleep 1
  sent=$(($(keepalives) - first))
  # "<main thread> <all threads>" of the dump after counting began (callgrind names it
  # FILE.1-NN, NN the thread; the main thread is 01).
  irs() {
    local main all=0 f n
    main="$(sed -n 's/^summary: //p' "$1.1-01" 2>/dev/null || true)"
    for f in "$1".1-*; do
      [ -f "$f" ] || continue
      n="$(sed -n 's/^summary: //p' "$f")"
      all=$((all + ${n:-0}))
    done
    echo "${main:-0} $all"
  }
  # "<code lines> <code pages>": the distinct 64-byte lines and 4 KiB pages of code the main
  # thread ran (the instruction addresses of the dump, absolute or relative to the one before).
  footprint() {
    awk '/^(0x[0-9a-f]+|[-+][0-9]+|\*)( |$)/ {
        if ($1 ~ /^0x/) at = $1 + 0; else if ($1 != "*") at += $1 + 0
        lines[sprintf("%.0f", int(at / 64))]; pages[sprintf("%.0f", int(at / 4096))]
      }
      END { n = 0; for (k in lines) ++n; m = 0; for (k in pages) ++m; print n, m }' "$1.1-01"
  }
  read -r plines ppages < <(footprint "$sandbox/program.cg")
  read -r blines bpages < <(footprint "$sandbox/baseline.cg")
  read -r pmain pall < <(irs "$sandbox/program.cg")
  read -r bmain ball < <(irs "$sandbox/baseline.cg")
  echo "instructions over $((rounds * period)) s: kestrovane $sent keep-alives, the baseline $rounds"
  awk -v n="$sent" -v r="$rounds" -v pm="$pmain" -v pa="$pall" -v bm="$bmain" -v ba="$ball" 'BEGIN {
    if (n < 1) n = 1
    printf "per keep-alive, main thread: kestrovane %.0f, toolkit alone %.0f, the program'"'"'s own %.0f\n", pm / n, bm / r, pm / n - bm / r
    printf "per keep-alive, all threads: kestrovane %.0f, toolkit alone %.0f, the program'"'"'s own %.0f\n", pa / n, ba / r, pa / n - ba / r
  }'
  echo "code the main thread ran over those keep-alives: kestrovane $plines lines of 64 bytes in $ppages pages, toolkit alone $blines lines in $bpages pages"
  exit 0
fi

# "<main thread CPU ns> <main thread wake-ups> <other threads CPU ns>" of a process.
cpu_of() {
  local task ns waits slices main_ns=0 main_slices=0 rest=0
  for task in /proc/"$1"/task/*; do
    read -r ns waits slices <"$task/schedstat" 2>/dev/null || continue
    if [ "${task##*/}" = "$1" ]; then
      main_ns=$ns
      main_slices=$slices
    else
      rest=$((rest + ns))
    fi
  done
  echo "$main_ns $main_slices $rest"
}

# The program's keep-alive at 0 s of each round, the baselines' at about 5 s and 10 s.
at="$(next_keepalive)"
sleep_until "$(awk -v t="$at" 'BEGIN { printf "%.3f", t + 4.5 }')"
"$waking" "Keep-alive baseline A" --wake "$period" $baseline_args &
first=$!
pids+=($first)
sleep_until "$(awk -v t="$at" 'BEGIN { printf "%.3f", t + 9.5 }')"
"$waking" "Keep-alive baseline B" --wake "$period" $baseline_args &
second=$!
pids+=($second)
# Readings 2.5 s after the program's keep-alive, from the round after the baselines' first.
start="$(awk -v t="$at" -v p="$period" 'BEGIN { printf "%.3f", t + 2 * p + 2.5 }')"
: >"$sandbox/readings"
counted=""
for i in $(seq 0 "$rounds"); do
  sleep_until "$(awk -v t="$start" -v p="$period" -v i="$i" 'BEGIN { printf "%.3f", t + i * p }')"
  echo "$(cpu_of "$program") $(cpu_of "$first") $(cpu_of "$second")" >>"$sandbox/readings"
  [ -n "$counted" ] || counted="$(keepalives)"
done
sent=$(($(keepalives) - counted))
rss() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status"; }
rss_line="resident memory: kestrovane $(($(rss "$program") / 1024)) MB, baselines $(($(rss "$first") / 1024)) and $(($(rss "$second") / 1024)) MB"

awk -v rounds="$rounds" -v sent="$sent" -v rssline="$rss_line" '
  function ms(x) { return x / 1e6 }
  # The median and the quartiles of v[1..n], sorted in place.
  function stats(v, n,    i, j, t) {
    for (i = 2; i <= n; ++i) { t = v[i]; for (j = i - 1; j >= 1 && v[j] > t; --j) v[j + 1] = v[j]; v[j + 1] = t }
    q1 = quantile(v, n, 0.25); med = quantile(v, n, 0.5); q3 = quantile(v, n, 0.75); lo = v[1]; hi = v[n]
  }
  function quantile(v, n, q,    p, k) { p = 1 + (n - 1) * q; k = int(p); return k >= n ? v[n] : v[k] + (p - k) * (v[k + 1] - v[k]) }
  NR > 1 {
    ++n
    p[n] = ms($1 - r[1]); a[n] = ms($4 - r[4]); b[n] = ms($7 - r[7])
    pw[n] = $2 - r[2]; aw[n] = $5 - r[5]; bw[n] = $8 - r[8]
    po[n] = ms($3 - r[3]); ao[n] = ms($6 - r[6]); bo[n] = ms($9 - r[9])
    own[n] = p[n] - (a[n] + b[n]) / 2; noise[n] = a[n] - b[n]
    base[2 * n - 1] = a[n]; base[2 * n] = b[n]
    printf "round %2d: kestrovane %5.2f ms (%d wake-ups, other threads %.2f ms), baselines %5.2f and %5.2f ms (%d and %d wake-ups), own %+5.2f ms, baseline A-B %+5.2f ms\n",
      n, p[n], pw[n], po[n], a[n], b[n], aw[n], bw[n], own[n], noise[n]
  }
  { for (i = 1; i <= NF; ++i) r[i] = $i }
  END {
    for (i = 1; i <= n; ++i) { tw += pw[i]; taw += aw[i] + bw[i]; tpo += po[i]; tbo += ao[i] + bo[i] }
    printf "\nmain thread, per keep-alive over %d rounds of 15 s (median [quartiles] min-max):\n", n
    stats(p, n); printf "  kestrovane            %5.2f ms [%.2f %.2f] %.2f-%.2f\n", med, q1, q3, lo, hi
    stats(base, 2 * n); printf "  toolkit alone (A, B)  %5.2f ms [%.2f %.2f] %.2f-%.2f\n", med, q1, q3, lo, hi
    stats(own, n); ownmed = med; ownq3 = q3
    printf "  the program'"'"'s own     %+5.2f ms [%+.2f %+.2f] %+.2f-%+.2f\n", med, q1, q3, lo, hi
    stats(noise, n); printf "  check: A minus B      %+5.2f ms [%+.2f %+.2f] %+.2f-%+.2f\n", med, q1, q3, lo, hi
    printf "wake-ups of the main thread a round: kestrovane %.1f, toolkit alone %.1f; other threads: kestrovane %.2f ms, toolkit alone %.2f ms a round\n",
      tw / n, taw / (2 * n), tpo / n, tbo / (2 * n)
    print rssline
    printf "keep-alives the server received from kestrovane meanwhile: %d (one a round)\n", sent
    # The one figure of the goal, as measured here, and its verdict: the median of the program'"'"'s own
    # cost over the rounds (the upper quartile beside it shows how sure it is).
    printf "result: %+.2f ms of CPU per keep-alive beyond the toolkit (median of %d rounds, upper quartile %+.2f ms); goal under 1 ms: %s\n",
      ownmed, n, ownq3, (ownmed < 1 ? "met" : "missed")
  }' "$sandbox/readings"
