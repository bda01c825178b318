#!/usr/bin/env bash
# Tries Kestrovane out against the local stand-in server: installs what is missing, builds what
# changed, starts tools/localserver on a free loopback port and starts the program logged in as a
# demo user, its test club pointed at the server. Closing the program stops the server.
#
#   bash scripts/run.sh [USER [PASSWORD]]      (default: demo demo)
#
# The program keeps the preferences of these runs in a folder of their own, apart from a real
# club's (${XDG_CONFIG_HOME:-~/.config}/kestrovane-localserver): the options, window places and
# language set in one run are there in the next. The command writes only the test club's host
# into them; the server's port changes at every run and goes on the command line.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTRO_BUILD_DIR:-$top/build}"
user="${1:-demo}"
password="${2:-demo}"
type="${KESTRO_BUILD_TYPE:-RelWithDebInfo}"
exe="$build/src/main/kestrovane"
server="$build/tools/localserver/kestro-localserver"

# The program needs a display: say so before minutes of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run this from a desktop session (or under xvfb-run)." >&2
  exit 1
fi

bash "$top/scripts/install-deps.sh"

# CMake configures a build folder once (again for another build type or options of one's own);
# after that the build runs it again by itself when a CMakeLists.txt changes.
configured_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
if [ "$configured_type" != "$type" ] || [ -n "${KESTRO_CMAKE_ARGS:-}" ]; then
  # shellcheck disable=SC2086
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="$type" ${KESTRO_CMAKE_ARGS:-} >/dev/null
fi
# Build the program and the server when anything they are made from changed since this command
# last built them (a folder counts: it changes when a file in it is added or removed).
built="$build/.run-built"
stale() {
  [ -x "$exe" ] && [ -x "$server" ] && [ -f "$built" ] &&
    [ -z "$(find "$top/CMakeLists.txt" "$top/cmake" "$top/src" "$top/tools" -newer "$built" -print -quit)" ] &&
    return 1
  return 0
}
if stale; then
  : >"$built.new"
  cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target kestrovane kestro-localserver
  # Stamped with the time the build started: a change made while it ran counts next time.
  mv "$built.new" "$built"
fi

# The preferences folder of these runs; the test club (club 0) served by the local server.
export XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$HOME/.config}/kestrovane-localserver"
prefs="$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"
mkdir -p "$(dirname "$prefs")"
if [ ! -s "$prefs" ]; then
  printf '[Preferences]\nClubTS=1\nServerHost0=127.0.0.1\nLanguage=1\n' >"$prefs"
else
  # Only these two keys of the [Preferences] group are set; every other line stays as it is.
  awk '
    /^\[/ { inprefs = ($0 == "[Preferences]") }
    inprefs && /^(ClubTS|ServerHost0)=/ { next }
    { print }
    $0 == "[Preferences]" && !done { print "ClubTS=1"; print "ServerHost0=127.0.0.1"; done = 1 }
    END { if (!done) { print "[Preferences]"; print "ClubTS=1"; print "ServerHost0=127.0.0.1" } }
  ' "$prefs" >"$prefs.new"
  mv "$prefs.new" "$prefs"
fi

# The server's output and log live while it runs.
sandbox="$(mktemp -d /tmp/kestrovane-run.XXXXXX)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$sandbox"
}
trap cleanup EXIT

# The stand-in server on a free port; it announces the port on its standard output.
# KESTRO_SERVER_ARGS adds options of its own, for example "--director demo".
# shellcheck disable=SC2086
"$server" --port 0 ${KESTRO_SERVER_ARGS:-} >"$sandbox/server.out" 2>"$sandbox/server.log" &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$sandbox/server.out")"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$sandbox/server.log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "The local server did not start." >&2; exit 1; }
echo "Local server on 127.0.0.1:$port (log: $sandbox/server.log while it runs)"
echo "Preferences: $prefs"

"$exe" -u "$user" -p "$password" -c 0 --port "$port"
