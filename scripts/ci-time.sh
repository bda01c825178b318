#!/usr/bin/env bash
# Times CI on a machine of two cores: runs .ci/run on a clean clone of HEAD, held to cores 0 and 1
# (nproc then says 2, so the build and the tests use two jobs), and prints how long its stages and
# the whole took against the budget of 45 minutes. Run it on a machine nothing else is busy on.
#   scripts/ci-time.sh [CORES]     (CORES: the cores to use, 0,1 by default)
# The whole log of the run is kept in $KESTRO_CI_TIME_LOG (/tmp/kestro-ci-time.log by default).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-0,1}"
work="$(mktemp -d /tmp/kestro-ci-time.XXXXXX)"
trap 'rm -rf "$work"' EXIT
git -C "$top" clone -q --no-hardlinks "$top" "$work/clone"
start=$SECONDS
status=0
(cd "$work/clone" && CI=true taskset -c "$cores" bash .ci/run) >"$work/ci.log" 2>&1 || status=$?
took=$((SECONDS - start))
cp "$work/ci.log" "${KESTRO_CI_TIME_LOG:-/tmp/kestro-ci-time.log}"
grep -E '^The .* took [0-9]+ s$' "$work/ci.log" || true
tail -5 "$work/ci.log"
echo "CI on cores $cores: $((took / 60)) min $((took % 60)) s, exit status $status (budget: 45 min)"
[ "$status" -eq 0 ] && [ "$took" -le 2700 ]
