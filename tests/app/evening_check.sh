#!/usr/bin/env bash
# The member's evening under a window manager, on a display of its own: an X server (Xvfb) on a
# free display number and openbox on it, then the test program; both go when it ends.
#   evening_check.sh TEST_PROGRAM [TEST_ARGUMENTS...]
set -euo pipefail
exe="$1"
shift
source "$(dirname "$0")/sandbox.sh" kestro-evening
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# Xvfb picks a free display number and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$sandbox/display" 2>"$sandbox/xvfb.log" &
pids+=($!)
deadline=$((SECONDS + 20))
until [ -s "$sandbox/display" ]; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[0]}" 2>/dev/null; then
    echo "Xvfb did not start" >&2; cat "$sandbox/xvfb.log" >&2; exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(cat "$sandbox/display")"

mkdir -p "$sandbox/home" "$sandbox/config"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config"
openbox --sm-disable >"$sandbox/openbox.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 20))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[1]}" 2>/dev/null; then
    echo "openbox did not start" >&2; cat "$sandbox/openbox.log" >&2; exit 1
  fi
  sleep 0.1
done

"$exe" "$@"
