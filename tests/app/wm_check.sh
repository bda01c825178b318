#!/usr/bin/env bash
# Window tests that only mean something under a window manager (openbox): the dialogs at start-up
# come to the front with the keyboard.
#   wm_check.sh TEST_PROGRAM GTEST_FILTER
set -euo pipefail
exe="$1"
filter="$2"
source "$(dirname "$0")/sandbox.sh" kestro-wm
command -v openbox >/dev/null || { echo "openbox is missing" >&2; exit 1; }
export HOME="$sandbox"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# The test starts once a window manager manages the display (this one, or one already running there):
# windows shown before it would be placed by nobody and then taken over where they lie.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "no window manager started" >&2; exit 1; }
"$exe" --gtest_filter="$filter"
