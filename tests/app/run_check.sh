#!/usr/bin/env bash
# The README's run command as a new user runs it, on the test display with a window manager:
# scripts/run.sh starts the stand-in server on a free loopback port, writes a private preferences
# file pointing the test club at 127.0.0.1 and starts the program logged in, the tables window
# open; closing the program stops the server and removes the private folder.
#   run_check.sh BUILD_DIR
# The program and the server are those of BUILD_DIR, already built: a cmake on the PATH that only
# notes its arguments stands in for the build step.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
source "$(dirname "$0")/sandbox.sh" kestro-runcheck
fail() {
  echo "FAIL: $*" >&2
  for f in run.out run.err; do [ -f "$sandbox/$f" ] && sed "s/^/$f: /" "$sandbox/$f" >&2; done
  exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths="$1"; shift
  for _ in $(seq 1 "$tenths"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# Waits up to $1 tenths of a second for a visible window whose name matches $2; prints the first.
# xdotool gives up when a window goes while it looks at it: it looks again.
window_named() {
  local ids
  for _ in $(seq 1 "$1"); do
    if ids=$(xdotool search --onlyvisible --name "$2" 2>/dev/null) && [ -n "$ids" ]; then
      echo "$ids" | head -1
      return 0
    fi
    sleep 0.1
  done
  return 1
}

mkdir -p "$sandbox/bin" "$sandbox/home"
printf '#!/bin/sh\necho "cmake $*" >>"%s/cmake.calls"\n' "$sandbox" >"$sandbox/bin/cmake"
chmod +x "$sandbox/bin/cmake"
export PATH="$sandbox/bin:$PATH" HOME="$sandbox/home" KESTRO_BUILD_DIR="$build" NO_AT_BRIDGE=1
unset XDG_CONFIG_HOME

# Without a display the command says so at once, before installing or building anything.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY bash "$top/scripts/run.sh" >"$sandbox/nodisplay.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "run.sh without a display ended with status $status"
grep -q '^No display' "$sandbox/nodisplay.out" || fail "no word about the display: $(cat "$sandbox/nodisplay.out")"
[ ! -e "$sandbox/cmake.calls" ] || fail "run.sh built before it found there was no display"

# A window manager, so that the main window has a close box as on a desktop.
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$top/scripts/run.sh" newcomer "pass word" >"$sandbox/run.out" 2>"$sandbox/run.err" &
run=$!
pids+=($run)

# The server's announcement: its port and its log while it runs.
wait_for 600 grep -q '^Local server on 127\.0\.0\.1:[0-9]* (log: ' "$sandbox/run.out" || fail "no local server"
port=$(sed -n 's/^Local server on 127\.0\.0\.1:\([0-9]*\) (log: \(.*\) while it runs)$/\1/p' "$sandbox/run.out")
log=$(sed -n 's/^Local server on 127\.0\.0\.1:\([0-9]*\) (log: \(.*\) while it runs)$/\2/p' "$sandbox/run.out")
private=$(dirname "$log")
echo "server on port $port, private folder $private"
grep -q -- "--build $build" "$sandbox/cmake.calls" || fail "run.sh did not build in $build"
grep -q -- "--build $build -j2 " "$sandbox/cmake.calls" || fail "the build ignored CMAKE_BUILD_PARALLEL_LEVEL"
listening "$port" || fail "nothing listens on port $port"

# The private preferences file points the test club at the stand-in.
prefs="$private/config/Kestrovane/Kestrovane.conf"
grep -qx 'ServerHost0=127.0.0.1' "$prefs" || fail "no test club host in $prefs"

# The program's main window, and the user logged in: the server has answered the log-in with
# result 0 for the name given on run.sh's command line.
main=$(window_named 300 '^Kestrovane( - .*)?$') || fail "no main window"
wait_for 200 grep -q '^S [0-9]*: 9|0|newcomer|' "$log" || fail "the user was not logged in: $(tail -5 "$log")"
if grep -q 'pass word' "$log"; then fail "the password reached the server log"; fi
echo "logged in; main window $main"
# A new user's log-in opens the tables window, from which a table is served.
window_named 100 '^Tables$' >/dev/null || fail "no tables window after the log-in"
# It fills by itself: the server's list of activities makes it ask for free play's tables.
wait_for 100 grep -q '^R [0-9]*: [0-9]*|2025|1\*\*$' "$log" || fail "the tables window did not ask for the tables"
wait_for 100 grep -q '^S [0-9]*: 18|1|1|#LOBBY#|.*|Robin|' "$log" || fail "no tables sent: $(tail -5 "$log")"

# Closing the main window (Alt+F4, the window manager's close) ends the program; run.sh then
# stops the server and removes the private folder.
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.5
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 200); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
kill -0 "$run" 2>/dev/null && fail "run.sh still runs after the program was closed"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "run.sh ended with status $status"
listening "$port" && fail "the server still listens on port $port"
[ -e "$private" ] && fail "the private folder $private is left behind"
# A start under a window manager prints no toolkit error.
if grep -q 'Gtk-CRITICAL' "$sandbox/run.err"; then fail "the toolkit complained at the start"; fi
echo "PASS"
