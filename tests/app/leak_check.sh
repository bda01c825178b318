#!/usr/bin/env bash
# Start-stop leak check of the program: starts kestrovane offline (no account, a private
# preferences file, so it waits at its log-in dialog) on the display, closes the log-in dialog and
# then the main window the way a window manager does (WM_DELETE_WINDOW), and fails when
# AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report anything or the program does
# not end by itself. Leaks inside GTK, GLib, fontconfig and their kin are suppressed by
# tests/app/lsan.supp (each line says why); a leak of ours is reported.
#
# It needs a sanitizer build and takes a few minutes to build, so it is not part of CI. By hand:
#   cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRO_SANITIZE=ON -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF
#   cmake --build build-asan -j"$(nproc)" --target kestrovane
#   xvfb-run -a -s "-screen 0 1600x1000x24" bash tests/app/leak_check.sh build-asan/src/main/kestrovane
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${1:-$here/../../build-asan/src/main/kestrovane}"
[ -x "$exe" ] || { echo "build the sanitizer build first: $exe" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "needs a display: run it under xvfb-run -a" >&2; exit 2; }

sandbox="$(mktemp -d /tmp/kestro-leak.XXXXXX)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$sandbox"
}
trap cleanup EXIT
export HOME="$sandbox" XDG_CONFIG_HOME="$sandbox/config" XDG_CACHE_HOME="$sandbox/cache"
export XDG_DATA_HOME="$sandbox/data" NO_AT_BRIDGE=1 GTK_A11Y=none LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"
# GLib's slice allocator keeps its magazines for the process's life: plain malloc makes them visible
# to the checker as the ordinary blocks they are.
export G_SLICE=always-malloc G_DEBUG=gc-friendly
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=23:log_path=$sandbox/asan"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=1:fast_unwind_on_malloc=0:malloc_context_size=40"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$sandbox/asan"

# Sends WM_DELETE_WINDOW to one window, as a window manager's close button does.
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
window = int(sys.argv[1])
event = ClientMessage(type=33, window=window, format=32,
                      message_type=x.XInternAtom(d, b"WM_PROTOCOLS", 0))
event.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(event))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

"$exe" >"$sandbox/stdout.txt" 2>"$sandbox/stderr.txt" &
pid=$!
# Up to five minutes for the first window: a sanitizer debug build starts slowly, the more so on
# a busy machine.
deadline=$(( $(date +%s) + 300 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
  xdotool search --onlyvisible --name '^Kestrovane$' >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Kestrovane$' >/dev/null 2>&1 || {
  cat "$sandbox/stderr.txt" >&2
  echo "FAIL: the main window did not show" >&2
  exit 1
}
sleep 2
# Close the program's visible windows, the main window last (a dialog such as the log-in comes
# first), until the program has ended; a window is asked once (closing can take a while under the
# sanitizers). The main window may have been asked before the log-in dialog showed, which a slow
# start allows: the modal dialog kept it, and it is asked again once the dialog has been closed.
closed=" "
asked=" "
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  window=""
  main=""
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Kestrovane ]; then
      case "$asked" in *" $id "*) ;; *) main=$id ;; esac
    else
      case "$closed" in *" $id "*) ;; *) window=$id ;; esac
    fi
  done
  if [ -n "$window" ]; then
    echo "closing \"$(xdotool getwindowname "$window" 2>/dev/null || echo "?")\" ($window)"
    close_window "$window" || true
    closed="$closed$window "
    asked=" "
  elif [ -n "$main" ]; then
    echo "closing the main window ($main)"
    close_window "$main" || true
    asked="$asked$main "
  fi
  sleep 0.5
done
status=0
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program did not end after its windows were closed" >&2
  exit 1
fi
wait "$pid" || status=$?
pid=""
cat "$sandbox/stderr.txt" >&2
reports=$(cat "$sandbox"/asan.* 2>/dev/null || true)
if [ -n "$reports" ]; then
  echo "$reports" >&2
fi
if [ "$status" -ne 0 ] || echo "$reports" | grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:"; then
  echo "FAIL: exit status $status, sanitizer reports above" >&2
  exit 1
fi
echo "PASS: started and closed without a leak or sanitizer report"
