# Sourced by the benchmarks that log in: starts the local stand-in server on a free port, adds it to
# the caller's pids to stop at exit, sets port, and writes the preferences file that points the
# program at it (English). Needs server, sandbox, pids and XDG_CONFIG_HOME set by the caller.
"$server" --port 0 >"$sandbox/server.out" 2>"$sandbox/server.log" &
pids+=($!)
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$sandbox/server.out")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the local server did not start" >&2; exit 1; }
mkdir -p "$XDG_CONFIG_HOME/Kestrovane"
printf '[Preferences]\nClubTS=1\nServerHost0=127.0.0.1\nLanguage=1\n' >"$XDG_CONFIG_HOME/Kestrovane/Kestrovane.conf"
