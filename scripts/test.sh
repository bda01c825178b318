#!/usr/bin/env bash
# Builds Kestrovane and runs every test: an isolated HOME, one session bus with an unlocked
# keyring for the credential-store tests, and one Xvfb display for the window tests.
# Extra arguments go to ctest (for example -L unit, or -R Scoring). A failing test is run once more
# before it counts as failed: window tests that depend on focus can lose a race on a loaded machine.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTRO_BUILD_DIR:-$top/build}"
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="${KESTRO_BUILD_TYPE:-RelWithDebInfo}" ${KESTRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

sandbox="$(mktemp -d /tmp/kestro-test.XXXXXX)"
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/runtime"
chmod 700 "$sandbox/runtime"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
export XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime"
export NO_AT_BRIDGE=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
export KESTRO_SCREENSHOT_DIR="${KESTRO_SCREENSHOT_DIR:-$top/docs/screenshots}"
# Sanitizer builds: a memory error or undefined behaviour fails the test. Leaks are the start-stop
# check's job (tests/app/leak_check.sh with its suppressions): the toolkit keeps caches for good.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

cd "$build"
args=("$@")
exec dbus-run-session -- bash -c '
  echo -n kestro-throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ctest --output-on-failure -j"${KESTRO_TEST_JOBS:-$(nproc)}" --repeat until-pass:2 "$@"
' ctest-run "${args[@]}"
