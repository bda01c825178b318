#!/usr/bin/env bash
# The README's run command as a new user runs it, on the test display with a window manager:
# scripts/run.sh starts the stand-in server on a free loopback port, points the test club at
# 127.0.0.1 in the preferences of its runs and starts the program logged in, the tables window
# open; closing the program stops the server. A second start keeps the preferences of the first
# (the language changed between them, the window places) and, with nothing to rebuild, neither
# configures nor builds.
#   run_check.sh BUILD_DIR
# The program and the server are those of BUILD_DIR, already built, started from a build folder of
# the check's own whose executables link to them; a cmake on the PATH that only notes its arguments
# (and writes the build type into that folder's cache) stands in for CMake.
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

own="$sandbox/build"
mkdir -p "$sandbox/bin" "$sandbox/home" "$own/src/main" "$own/tools/localserver"
{
  echo '#!/bin/sh'
  echo "echo \"cmake \$*\" >>\"$sandbox/cmake.calls\""
  echo 'for arg in "$@"; do'
  echo "  case \"\$arg\" in -DCMAKE_BUILD_TYPE=*) echo \"CMAKE_BUILD_TYPE:STRING=\${arg#*=}\" >\"$own/CMakeCache.txt\" ;; esac"
  echo 'done'
} >"$sandbox/bin/cmake"
chmod +x "$sandbox/bin/cmake"
ln -s "$build/src/main/kestrovane" "$own/src/main/kestrovane"
ln -s "$build/tools/localserver/kestro-localserver" "$own/tools/localserver/kestro-localserver"
export PATH="$sandbox/bin:$PATH" HOME="$sandbox/home" KESTRO_BUILD_DIR="$own" NO_AT_BRIDGE=1
unset XDG_CONFIG_HOME KESTRO_BUILD_TYPE KESTRO_CMAKE_ARGS
prefs="$sandbox/home/.config/kestrovane-localserver/Kestrovane/Kestrovane.conf"

# Without a display the command says so at once, before installing or building anything.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY bash "$top/scripts/run.sh" >"$sandbox/nodisplay.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "run.sh without a display ended with status $status"
grep -q '^No display' "$sandbox/nodisplay.out" || fail "no word about the display: $(cat "$sandbox/nodisplay.out")"
[ ! -e "$sandbox/cmake.calls" ] || fail "run.sh built before it found there was no display"

# A window manager, so that the main window has a close box as on a desktop. The root window keeps
# the check window's id after a manager has gone: the check window itself must exist.
wm_runs() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 100 wm_runs || fail "openbox did not start"

# Starts run.sh with its arguments; waits for the server and the logged-in main window. Sets
# run, port, log and main.
start() {
  : >"$sandbox/run.out"
  CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$top/scripts/run.sh" "$@" >"$sandbox/run.out" 2>"$sandbox/run.err" &
  run=$!
  pids+=($run)
  # The server's announcement: its port and its log while it runs.
  wait_for 600 grep -q '^Local server on 127\.0\.0\.1:[0-9]* (log: ' "$sandbox/run.out" || fail "no local server"
  port=$(sed -n 's/^Local server on 127\.0\.0\.1:\([0-9]*\) (log: \(.*\) while it runs)$/\1/p' "$sandbox/run.out")
  log=$(sed -n 's/^Local server on 127\.0\.0\.1:\([0-9]*\) (log: \(.*\) while it runs)$/\2/p' "$sandbox/run.out")
  echo "server on port $port"
  listening "$port" || fail "nothing listens on port $port"
  # The program's main window, and the user logged in: the server has answered the log-in with
  # result 0 for the name given on run.sh's command line.
  main=$(window_named 300 '^Kestrovane( - .*)?$') || fail "no main window"
  wait_for 200 grep -q "^S [0-9]*: 9|0|$1|" "$log" || fail "the user was not logged in: $(tail -5 "$log")"
  if grep -q "$2" "$log"; then fail "the password reached the server log"; fi
  echo "logged in; main window $main"
}
# Closes the main window (Alt+F4, the window manager's close): the program ends; run.sh then stops
# the server and removes the server's folder.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
stop() {
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  wait_for 50 active_is "$main" || fail "the main window does not become the active one"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 200); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$run" 2>/dev/null; then
    fail "run.sh still runs after the program was closed; windows shown:" \
      "$(for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do xdotool getwindowname "$w"; done)"
  fi
  status=0
  wait "$run" || status=$?
  [ "$status" -eq 0 ] || fail "run.sh ended with status $status"
  listening "$port" && fail "the server still listens on port $port"
  [ -e "$(dirname "$log")" ] && fail "the server's folder $(dirname "$log") is left behind"
  # A start under a window manager prints no toolkit error.
  if grep -q 'Gtk-CRITICAL' "$sandbox/run.err"; then fail "the toolkit complained"; fi
  return 0
}

# The first start: configured for its build type, the two executables built.
start newcomer "pass word"
grep -q -- "-S $top -B $own -DCMAKE_BUILD_TYPE=RelWithDebInfo" "$sandbox/cmake.calls" || fail "run.sh did not configure $own"
grep -q -- "--build $own -j2 --target kestrovane kestro-localserver" "$sandbox/cmake.calls" ||
  fail "run.sh did not build the program and the server in $own with CMAKE_BUILD_PARALLEL_LEVEL: $(cat "$sandbox/cmake.calls")"
# The preferences point the test club at the stand-in.
grep -qx 'ServerHost0=127.0.0.1' "$prefs" || fail "no test club host in $prefs"
# A new user's log-in opens the tables window, from which a table is served.
window_named 100 '^Tables$' >/dev/null || fail "no tables window after the log-in"
# It fills by itself: the server's list of activities makes it ask for free play's tables.
wait_for 100 grep -q '^R [0-9]*: [0-9]*|2025|1\*\*$' "$log" || fail "the tables window did not ask for the tables"
wait_for 100 grep -q '^S [0-9]*: 18|1|1|#LOBBY#|.*|Robin|' "$log" || fail "no tables sent: $(tail -5 "$log")"
stop
# The program wrote its window places at the end; the member then picks Dutch.
places() { sed -n '/^\[FormSettings\]/,/^\[/p' "$prefs" | sed -n 's/^\([^=]*\)=-\{0,1\}[0-9]*;.*/\1/p' | sort; }
kept="$(places)"
[ -n "$kept" ] || fail "no window places written: $(cat "$prefs")"
sed -i 's/^Language=.*/Language=2/' "$prefs"

# The second start, nothing to rebuild: no CMake at all, the preferences of the first run.
: >"$sandbox/cmake.calls"
start newcomer "pass word"
[ ! -s "$sandbox/cmake.calls" ] || fail "the second start ran CMake: $(cat "$sandbox/cmake.calls")"
window_named 100 '^Tafels$' >/dev/null || fail "no Dutch tables window: the language was not kept"
stop
grep -qx 'Language=2' "$prefs" || fail "the language was lost: $(cat "$prefs")"
[ "$(grep -c '^ServerHost0=' "$prefs")" -eq 1 ] || fail "the host is written twice: $(cat "$prefs")"
[ -z "$(comm -23 <(echo "$kept") <(places))" ] || fail "window places were lost: $(cat "$prefs")"
echo "PASS"
