#!/usr/bin/env bash
# Tries Kestrovane out against the local stand-in server: installs what is missing, builds,
# starts tools/localserver on a free loopback port, points the test club's host at 127.0.0.1 in a
# private preferences file and starts the program logged in as a demo user. Closing the program
# stops the server.
#
#   bash scripts/run.sh [USER [PASSWORD]]      (default: demo demo)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KESTRO_BUILD_DIR:-$top/build}"
user="${1:-demo}"
password="${2:-demo}"

# The program needs a display: say so before minutes of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run this from a desktop session (or under xvfb-run)." >&2
  exit 1
fi

bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="${KESTRO_BUILD_TYPE:-RelWithDebInfo}" ${KESTRO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target kestrovane kestro-localserver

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
"$build/tools/localserver/kestro-localserver" --port 0 ${KESTRO_SERVER_ARGS:-} >"$sandbox/server.out" 2>"$sandbox/server.log" &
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

# A private preferences file in which the test club (club 0) is served by the local server.
export XDG_CONFIG_HOME="$sandbox/config"
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nServerHost0=127.0.0.1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"

"$build/src/main/kestrovane" -u "$user" -p "$password" -c 0 --port "$port"
