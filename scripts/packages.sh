# Debian packages the build, the tests and the programs need.
TREEMAP_PACKAGES="cmake ninja-build g++ clang pkg-config libgtest-dev libgmock-dev
libbenchmark-dev libsdl2-dev libpng-dev xvfb xauth xdotool python3 libclang-rt-dev"

install_packages() {
  local missing=()
  for package in $TREEMAP_PACKAGES; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install these Debian packages or their equivalents: ${missing[*]}" >&2
    exit 1
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "Please install as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
