#!/usr/bin/env bash
# The program kestrovane itself on the test display: an unknown argument shows the usage box and
# start-up goes on after OK; a second copy ends at once; settings that cannot be saved are told; a
# settings file too large to be read is set aside, told, and the program closes as usual; a pipe, a
# folder or a damaged file in its place is told at a normal start.
#   program_check.sh KESTROVANE
set -euo pipefail
exe="$1"
source "$(dirname "$0")/sandbox.sh" kestro-program
export HOME="$sandbox" XDG_CONFIG_HOME="$sandbox/config" NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"

# In the sanitizer build every report goes to a file here, and any report fails the check: most
# steps stop the program with a signal, so its exit status cannot tell.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$sandbox/sanitizer"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$sandbox/sanitizer"
reports() { cat "$sandbox"/sanitizer.* 2>/dev/null || true; }

fail() {
  reports >&2
  echo "FAIL: $*" >&2
  exit 1
}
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
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
pids=()

# 5. A settings file of 100 MB (made long without writing it all) is not read: the notice comes
#    over the main window at once, the file is kept whole under another name, and closing the
#    windows ends the program, which leaves a new settings file of its own.
big="$sandbox/big"
mkdir -p "$big/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$big/Kestrovane/Kestrovane.conf"
truncate -s 100M "$big/Kestrovane/Kestrovane.conf"
start=$(date +%s)
XDG_CONFIG_HOME="$big" "$exe" 2>"$sandbox/big.txt" &
pid=$!
pids+=($pid)
boxes=0
for _ in $(seq 1 600); do
  boxes=$( (xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null || true) | wc -l)
  [ "$boxes" -ge 2 ] && break
  sleep 0.05
done
[ "$boxes" -ge 2 ] || { cat "$sandbox/big.txt" >&2; ls -la "$big/Kestrovane" >&2; fail "no notice on the settings file that is too large"; }
echo "notice shown over the main window after $(( $(date +%s) - start )) s"
aside=$(ls "$big/Kestrovane/" | grep '^Kestrovane\.conf\.too-large-' || true)
[ -n "$aside" ] || fail "the large settings file was not set aside"
[ "$(stat -c %s "$big/Kestrovane/$aside")" -eq $((100 * 1024 * 1024)) ] || fail "the set-aside file changed"
# The notice is the smaller of the two windows: answered with Return.
box=""
area=0
for id in $(xdotool search --onlyvisible --name '^Kestrovane$'); do
  size=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: //p')
  a=$(( ${size%x*} * ${size#*x} ))
  if [ -z "$box" ] || [ "$a" -lt "$area" ]; then box=$id; area=$a; fi
done
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
# Then the program's windows are closed, the main window last, until the program has ended.
closed=" "
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || break
  window=""
  main=""
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    case "$closed" in *" $id "*) continue ;; esac
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Kestrovane ]; then main=$id; else window=$id; fi
  done
  window=${window:-$main}
  if [ -n "$window" ]; then
    close_window "$window" || true
    closed="$closed$window "
  fi
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end after its windows were closed"; fi
status=0
wait "$pid" || status=$?
pids=()
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(stat -c %s "$big/Kestrovane/Kestrovane.conf")" -lt 100000 ] || fail "no new settings file of its own"
echo "closed normally after $(( $(date +%s) - start )) s; the large file kept as $aside"

# 6. A pipe, a folder or a damaged file in the settings file's place: the notice comes over the main
#    window within a normal start (the start never waits on the pipe, and the toolkit's own box on a
#    damaged line does not come), and the file is kept aside under a name that says why.
for kind in pipe folder damaged; do
  place="$sandbox/$kind"
  mkdir -p "$place/Kestrovane"
  case $kind in
    pipe) mkfifo "$place/Kestrovane/Kestrovane.conf"; kept='not-a-file' ;;
    folder) mkdir "$place/Kestrovane/Kestrovane.conf"; kept='not-a-file' ;;
    damaged) printf '[Preferences]\nClubTS=1\nLanguage=1\nnot a setting\n' >"$place/Kestrovane/Kestrovane.conf"; kept='damaged' ;;
  esac
  start=$(date +%s%N)
  XDG_CONFIG_HOME="$place" "$exe" 2>"$sandbox/$kind.txt" &
  pids+=($!)
  boxes=0
  for _ in $(seq 1 200); do
    boxes=$( (xdotool search --onlyvisible --name '^Kestrovane$' 2>/dev/null || true) | wc -l)
    [ "$boxes" -ge 2 ] && break
    sleep 0.05
  done
  [ "$boxes" -ge 2 ] || { cat "$sandbox/$kind.txt" >&2; fail "no notice on a settings file that is a $kind"; }
  shown=$( (xdotool search --onlyvisible --pid "${pids[0]}" 2>/dev/null || true) | wc -l)
  [ "$shown" -le 2 ] || fail "$shown windows, more than the main window and the notice, with a settings file that is a $kind"
  ls "$place/Kestrovane/" | grep -q "^Kestrovane\.conf\.$kept-" || fail "the $kind was not kept aside"
  echo "$kind: notice over the main window after $(( ($(date +%s%N) - start) / 1000000 )) ms"
  kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true
  pids=()
done
[ -z "$(reports)" ] || fail "sanitizer reports above"
echo "PASS"
