#!/usr/bin/env bash
# The member's evening under a window manager, on displays of the test's own: for each screen size
# an X server (Xvfb) on a free display number and openbox on it, then the test program; both go when
# it ends. The evening runs at every size; the evenings in a row (the program started again and
# again) at 1600x1000.
#   evening_check.sh TEST_PROGRAM [TEST_ARGUMENTS...]
# KESTRO_EVENING_SCREENS (default "1600x1000 1366x768 1920x1080") chooses the sizes.
set -euo pipefail
exe="$1"
shift
source "$(dirname "$0")/sandbox.sh" kestro-evening
for tool in Xvfb openbox xprop xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# Runs the test program on a new display of the size $1 with the arguments after it.
on_screen() {
  local size="$1" run="$sandbox/$1"
  shift
  mkdir -p "$run/home" "$run/config"
  # Xvfb picks a free display number and writes it once it accepts connections.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
  local xvfb=$!
  pids+=("$xvfb")
  local deadline=$((SECONDS + 20))
  until [ -s "$run/display" ]; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$xvfb" 2>/dev/null; then
      echo "Xvfb did not start" >&2; cat "$run/xvfb.log" >&2; return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(cat "$run/display")"
  export HOME="$run/home" XDG_CONFIG_HOME="$run/config"
  openbox --sm-disable >"$run/openbox.log" 2>&1 &
  local wm=$!
  pids+=("$wm")
  deadline=$((SECONDS + 20))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$wm" 2>/dev/null; then
      echo "openbox did not start" >&2; cat "$run/openbox.log" >&2; return 1
    fi
    sleep 0.1
  done
  echo "--- on a screen of $size"
  local status=0
  "$exe" "$@" || status=$?
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return $status
}

status=0
for size in ${KESTRO_EVENING_SCREENS:-1600x1000 1366x768 1920x1080}; do
  if [ "$size" = 1600x1000 ]; then
    on_screen "$size" "$@" || status=1
  else
    on_screen "$size" --gtest_filter='MembersEvening.*' "$@" || status=1
  fi
done
exit $status
