# Installing Debian packages, for scripts/setup and scripts/web: `install_packages TOOL PACKAGE...`
# installs those not installed yet (with sudo when not root), saying so as TOOL.

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Another install may hold the package lock for a while: wait for it. Any other failure is
# the package tool's own to tell, at once.
apt_run() {
  local tries=0 status err
  err=$(mktemp)
  while :; do
    status=0
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive "$@" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] ||
      ! grep -qE "Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock" "$err"; then
      cat "$err" >&2
      rm -f "$err"
      [ "$status" -eq 0 ] || echo "$apt_tool: '$*' failed (exit code $status)" >&2
      return "$status"
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 60 ]; then
      cat "$err" >&2
      rm -f "$err"
      echo "$apt_tool: the package lock is still held after 5 minutes; try again once the other install is done" >&2
      return 1
    fi
    echo "$apt_tool: another install holds the package lock; retrying in 5 s ($tries)" >&2
    sleep 5
  done
}

install_packages() {
  apt_tool=$1
  shift
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  if [ "${#sudo_cmd[@]}" -gt 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "$apt_tool: missing Debian packages: ${missing[*]}" >&2
    echo "$apt_tool: installing them needs root, and sudo is not installed: run scripts/$apt_tool once as root," \
      "or install sudo first" >&2
    return 1
  fi
  echo "$apt_tool: installing ${missing[*]}"
  apt_run apt-get update -q
  apt_run apt-get install -y -q --no-install-recommends "${missing[@]}"
}
