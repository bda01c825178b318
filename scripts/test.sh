#!/usr/bin/env bash
# Builds Kestrovane and runs every test: an isolated HOME, one session bus with an unlocked keyring
# for the credential-store tests, and one private Xvfb display per test job for the window tests
# (each window test has a display to itself; tests/support/on_display.sh puts it there).
# Extra arguments go to ctest (for example -L unit, or -R Scoring). KESTRO_TEST_JOBS sets the number
# of tests run at once (default: the number of cores). KESTRO_BUILD_DIR, KESTRO_BUILD_TYPE and
# KESTRO_CMAKE_ARGS choose the build, KESTRO_BUILD_TARGETS what of it is built (default: all).
#
# A failing test is run once more after the others. One that passes then is named: window tests that
# depend on focus can lose a race on a loaded machine, and those listed in tests/focus_flaky.txt (with
# the reason) may; any other test that passed only on its retry fails the run.
#
# Screenshots of the window tests go to build/screenshots; KESTRO_SCREENSHOT_DIR=docs/screenshots
# redraws the pictures of the documentation. KESTRO_WINDOW_MANAGER=openbox runs openbox on every
# display, so that the windows are sized and placed as under a desktop (the pictures are drawn so).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTRO_BUILD_DIR:-$top/build}"
jobs="${KESTRO_TEST_JOBS:-$(nproc)}"
allowed="$top/tests/focus_flaky.txt"

if [ "${KESTRO_TEST_STAGE:-}" != session ]; then
  bash "$top/scripts/install-deps.sh"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="${KESTRO_BUILD_TYPE:-RelWithDebInfo}" ${KESTRO_CMAKE_ARGS:-} >/dev/null
  # KESTRO_BUILD_TARGETS: build only these (for example the sanitizer build's kestro_sanitize_checks).
  cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${KESTRO_BUILD_TARGETS:+--target $KESTRO_BUILD_TARGETS}
  build="$(cd "$build" && pwd)"

  sandbox="$(mktemp -d /tmp/kestro-test.XXXXXX)"
  servers=()
  cleanup() {
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    rm -rf "$sandbox"
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/runtime" "$sandbox/displays"
  chmod 700 "$sandbox/runtime" "$sandbox/displays"
  case "${KESTRO_WINDOW_MANAGER:-}" in
    "" | openbox) ;;
    *) echo "KESTRO_WINDOW_MANAGER: only openbox is known" >&2; exit 2 ;;
  esac

  # The displays: Xvfb picks a free number and writes it to -displayfd once it takes connections.
  # Each has its own key, in the server's file (read at every reset) and in dN.auth for the clients.
  displays="$sandbox/displays"
  ids=()
  for i in $(seq 1 "$jobs"); do
    cookie="$(mcookie)"
    xauth -q -f "$displays/server$i.key" add :0 . "$cookie" 2>/dev/null
    Xvfb -displayfd 3 -auth "$displays/server$i.key" -screen 0 1600x1000x24 -nolisten tcp \
      3>"$displays/server$i.number" >"$displays/server$i.log" 2>&1 &
    servers+=($!)
    for _ in $(seq 1 200); do
      grep -q '^[0-9][0-9]*$' "$displays/server$i.number" && break
      kill -0 "${servers[-1]}" 2>/dev/null || break
      sleep 0.05
    done
    number="$(cat "$displays/server$i.number")"
    [[ "$number" =~ ^[0-9]+$ ]] || { echo "Xvfb did not start:" >&2; cat "$displays/server$i.log" >&2; exit 1; }
    xauth -q -f "$displays/d$number.auth" add ":$number" . "$cookie" 2>/dev/null
    if [ -n "${KESTRO_WINDOW_MANAGER:-}" ]; then
      # openbox with its own (empty) settings; the display counts once openbox manages it.
      DISPLAY=":$number" XAUTHORITY="$displays/d$number.auth" XDG_CONFIG_HOME="$sandbox/config" \
        HOME="$sandbox/home" openbox --sm-disable >"$displays/wm$i.log" 2>&1 &
      servers+=($!)
      for _ in $(seq 1 200); do
        DISPLAY=":$number" XAUTHORITY="$displays/d$number.auth" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
          grep -q 'window id' && break
        sleep 0.05
      done
      DISPLAY=":$number" XAUTHORITY="$displays/d$number.auth" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id' || { echo "openbox did not start:" >&2; cat "$displays/wm$i.log" >&2; exit 1; }
    fi
    ids+=("{\"id\": \"d$number\", \"slots\": 1}")
  done
  (IFS=,; echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"display\": [${ids[*]}]}]}") \
    >"$displays/resources.json"
  echo "Window tests on ${#ids[@]} displays"

  export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
  export XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime"
  export NO_AT_BRIDGE=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
  export KESTRO_TEST_DISPLAYS="$displays"
  # Nothing reaches the caller's own display: a test without one of ours has none.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  shots="${KESTRO_SCREENSHOT_DIR:-$build/screenshots}"
  mkdir -p "$shots"
  KESTRO_SCREENSHOT_DIR="$(cd "$shots" && pwd)"
  export KESTRO_SCREENSHOT_DIR
  # Sanitizer builds: a memory error or undefined behaviour fails the test. Leaks are the start-stop
  # check's job (tests/app/leak_check.sh with its suppressions): the toolkit keeps caches for good.
  # Undefined behaviour stops the program with a failing status even in code built to go on after
  # a report (the fuzzers' clang build), with the stack that led there.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

  status=0
  KESTRO_TEST_STAGE=session KESTRO_BUILD_DIR="$build" dbus-run-session -- bash "$top/scripts/test.sh" "$@" || status=$?
  exit "$status"
fi

# Inside the session bus: the throwaway keyring, then the tests.
echo -n kestro-throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || true
cd "$build"
failed_log="$build/Testing/Temporary/LastTestsFailed.log"
run_ctest() {
  local status=0
  ctest --output-on-failure -j"$jobs" --resource-spec-file "$KESTRO_TEST_DISPLAYS/resources.json" "$@" || status=$?
  return "$status"
}
# The names in ctest's list of the tests that failed in its last run.
failed_names() { [ -f "$failed_log" ] && sed 's/^[0-9]*://' "$failed_log" | sort -u; return 0; }

status=0
rm -f "$failed_log"
run_ctest "$@" || status=$?
[ "$status" -ne 0 ] || exit 0
first="$(failed_names)"
# Without a list of failed tests ctest itself failed (bad arguments, no tests found).
[ -n "$first" ] || exit "$status"
count="$(wc -l <<<"$first")"
if [ "$count" -gt 20 ]; then
  echo "$count tests failed: no retry" >&2
  exit 1
fi
echo
echo "Retrying the $count failed test(s) once:"
status=0
run_ctest --rerun-failed || status=$?
# ctest leaves the list of failures of the run before when every test passes.
still=""
[ "$status" -eq 0 ] || still="$(failed_names)"
[ "$status" -eq 0 ] || [ -n "$still" ] || exit "$status"
retried="$(comm -23 <(echo "$first") <(echo "$still"))"
unlisted=()
if [ -n "$retried" ]; then
  echo
  echo "Passed only on a retry:"
  while read -r name; do
    reason="$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ +/, ""); print; exit }' "$allowed")"
    if [ -n "$reason" ]; then
      echo "  $name (listed: $reason)"
    else
      echo "  $name (NOT listed in tests/focus_flaky.txt)"
      unlisted+=("$name")
    fi
  done <<<"$retried"
fi
if [ -n "$still" ]; then
  echo
  echo "Failed twice:"
  sed 's/^/  /' <<<"$still"
  exit 1
fi
if [ ${#unlisted[@]} -gt 0 ]; then
  echo "A test that passes only on a retry is flaky: fix it, or list it in tests/focus_flaky.txt with the reason." >&2
  exit 1
fi
exit 0
