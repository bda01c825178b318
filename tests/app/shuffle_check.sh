#!/usr/bin/env bash
# A window test program with all its tests in one process, in the orders that a few seeds shuffle
# them into, under a window manager: a test must not depend on what an earlier one left behind (a
# language, a font size, a window left open, a size the toolkit remembers). It runs on a display of
# its own (Xvfb and openbox, 1600x1000), once per seed; the run fails when one order fails.
#   shuffle_check.sh TEST_PROGRAM [SEED...] [-- TEST_ARGUMENTS...]
# Without seeds: 1 2 3. The credential-store tests need the unlocked keyring of scripts/test.sh's
# session: run it there, as the CTest entries made with -DKESTRO_SHUFFLE_CHECKS=ON do:
#   KESTRO_CMAKE_ARGS=-DKESTRO_SHUFFLE_CHECKS=ON bash scripts/test.sh -R shuffled
set -euo pipefail
exe="$1"
shift
seeds=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  seeds+=("$1")
  shift
done
[ "${1:-}" != -- ] || shift
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
source "$(dirname "$0")/sandbox.sh" kestro-shuffle
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# Xvfb picks a free display number and writes it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$sandbox/display" 2>"$sandbox/xvfb.log" &
pids+=($!)
deadline=$((SECONDS + 20))
until [ -s "$sandbox/display" ]; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
    echo "Xvfb did not start" >&2; cat "$sandbox/xvfb.log" >&2; exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(cat "$sandbox/display")"
unset XAUTHORITY
mkdir -p "$sandbox/home" "$sandbox/config"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config"
openbox --sm-disable >"$sandbox/openbox.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 20))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
    echo "openbox did not start" >&2; cat "$sandbox/openbox.log" >&2; exit 1
  fi
  sleep 0.1
done

status=0
for seed in "${seeds[@]}"; do
  echo "--- shuffled with seed $seed"
  start=$SECONDS
  "$exe" --gtest_shuffle --gtest_random_seed="$seed" "$@" || status=1
  echo "--- seed $seed: $((SECONDS - start)) s"
done
exit $status
