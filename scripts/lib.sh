# Shared set-up of the project's scripts: the Debian packages the build needs.
# Sourced, not run.

MORVAN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MORVAN_PACKAGES=(cmake ninja-build g++ pkg-config libncurses-dev libsqlite3-dev
                 libgtest-dev libgmock-dev libbenchmark-dev tmux scdoc dpkg-dev
                 libshp-dev python3-dbf)

morvan_install_packages() {
  local missing=()
  for p in "${MORVAN_PACKAGES[@]}"; do
    dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

morvan_jobs() { nproc 2>/dev/null || echo 2; }
