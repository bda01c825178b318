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
sleep 1
"$exe" --gtest_filter="$filter"
