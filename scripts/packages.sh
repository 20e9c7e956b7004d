# shellcheck shell=bash
# Debian packages, in two groups: what building and running the programs
# needs (./run), and what the tests need on top of that (./test, .ci/run):
# the glyph test reads the fonts of console-setup-linux and xfonts-base. The
# explore window's bar draws unifont's glyphs, which the package depends on.
TREEMAP_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libdeflate-dev
  libedit-dev libgraphviz-dev nlohmann-json3-dev libcsv-dev libxml2-dev unifont)
TREEMAP_TEST_PACKAGES=(clang libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
  x11-utils python3 mandoc librsvg2-bin chromium clang-format dpkg-dev file fakeroot python3-lxml
  libclang-rt-dev lintian bash-completion graphviz zlib1g-dev console-setup-linux xfonts-base
  python3-networkx python3-pandas python3-numpy python3-pydot strace desktop-file-utils
  xdg-utils shared-mime-info)
# The whole-process benchmark (bench/process-times.sh) times the programs
# with hyperfine against gnuplot, and the reader benchmark
# (bench/reader_figures.py) the converter against networkx; no test needs
# them.
TREEMAP_BENCH_PACKAGES=(hyperfine gnuplot-nox time python3-networkx python3-pydot)

# install_packages PACKAGE...: installs those of the packages that are missing.
install_packages() {
  local missing=()
  for package in "$@"; do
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
  # While another apt-get or dpkg holds the package lock, wait for it (up to
  # TREEMAP_APT_WAIT seconds) rather than fail at once.
  local wait=(-o "DPkg::Lock::Timeout=${TREEMAP_APT_WAIT:-900}")
  $sudo apt-get "${wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${wait[@]}" install -y --no-install-recommends \
    "${missing[@]}"
}
