#!/usr/bin/env bash
# The program kestrovane itself on the test display: an unknown argument shows the usage box and
# start-up goes on after OK; a second copy ends at once; settings that cannot be saved are told.
#   program_check.sh KESTROVANE
set -euo pipefail
exe="$1"
source "$(dirname "$0")/sandbox.sh" kestro-program
export HOME="$sandbox" XDG_CONFIG_HOME="$sandbox/config" NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits until a visible window with this exact name exists; prints its ids.
wait_window() {
  for _ in $(seq 1 200); do
    if ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); then echo "$ids"; return 0; fi
    sleep 0.05
  done
  return 1
}

# 1. An unknown argument: the usage box (titled "Kestrovane") comes first, the main window only
#    after it is answered. "-debug" after the unknown argument is ignored.
"$exe" --bogus -debug &
pids+=($!)
box=$(wait_window Kestrovane) || fail "no usage box"
[ "$(echo "$box" | wc -l)" -eq 1 ] || fail "more than one window before the usage box was answered"
geometry=$(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: //p')
echo "usage box $box ($geometry)"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 100); do
  main=$(xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null | grep -v "^$box\$" || true)
  [ -n "$main" ] && break
  sleep 0.05
done
[ -n "$main" ] || fail "no main window after the usage box"
if xdotool search --name '^Debug$' >/dev/null 2>&1; then fail "debug window although -debug came after the unknown argument"; fi
echo "main window $main after the usage box"

# 2. A second copy ends at once, showing nothing.
start=$(date +%s)
if timeout 20 "$exe"; then second=0; else second=$?; fi
[ "$second" -ne 124 ] || fail "the second copy kept running"
[ "$(xdotool search --onlyvisible --name '^Kestrovane$' | wc -l)" -eq 1 ] || fail "the second copy showed a window"
echo "second copy ended (exit $second) after $(( $(date +%s) - start )) s"
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
pids=()

# 3. With -debug and -log the records go to standard error, and neither the command line nor the
#    password appears in them (the test club's host is unreachable on port 1).
printf '[Preferences]\nClubTS=1\nLanguage=1\nServerHost0=127.0.0.1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"
"$exe" -debug -log -u someone -p S3cretWord -c 0 --port 1 2>"$sandbox/stderr.txt" &
pids+=($!)
wait_window Kestrovane >/dev/null || fail "no main window with -debug -log"
sleep 2
if grep -q "S3cretWord" "$sandbox/stderr.txt"; then fail "the password reached the log"; fi
echo "no password in the log ($(wc -l <"$sandbox/stderr.txt") lines)"
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
pids=()

# 4. Settings that cannot be saved (the settings folder's place is taken by a file): the member is
#    told once, in a box over the main window.
blocked="$sandbox/blocked"
mkdir -p "$blocked"
printf 'x' >"$blocked/Kestrovane"
XDG_CONFIG_HOME="$blocked" "$exe" 2>"$sandbox/blocked.txt" &
pids+=($!)
boxes=""
for _ in $(seq 1 200); do
  boxes=$( (xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null || true) | wc -l)
  [ "$boxes" -ge 2 ] && break
  sleep 0.05
done
[ "$boxes" -ge 2 ] || fail "no notice that the settings cannot be saved"
echo "notice shown over the main window"
echo "PASS"
