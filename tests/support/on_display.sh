#!/usr/bin/env bash
# Runs a window test (the command line after it) on the display that ctest gave the test: scripts/test.sh
# starts one private Xvfb display per test job, describes them to ctest as resources of the type
# "display" (id dN for display :N, one slot each) and keeps each one's key in
# $KESTRO_TEST_DISPLAYS/dN.auth. Without a display from ctest (ctest run by hand) the command runs on
# $DISPLAY as it is, taking turns with the other window tests there; listing the tests needs none.
set -euo pipefail
group="${CTEST_RESOURCE_GROUP_0_DISPLAY:-}"
if [ -n "$group" ]; then
  id="${group#id:}"
  id="${id%%,*}"
  export DISPLAY=":${id#d}" XAUTHORITY="${KESTRO_TEST_DISPLAYS:?}/$id.auth"
  exec "$@"
fi
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
  *) exec flock "${TMPDIR:-/tmp}/kestro-display${DISPLAY:-}.lock" "$@" ;;
esac
