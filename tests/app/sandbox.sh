# Sourced by the program checks: a private folder $sandbox (named after $1) that goes at exit, with
# every background process whose id is in $pids stopped first.
#   source sandbox.sh NAME
sandbox="$(mktemp -d "/tmp/$1.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$sandbox"
}
trap cleanup EXIT
