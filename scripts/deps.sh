# Installs the Debian packages the build, the tests and the programs need,
# once: a package already installed is not fetched again.
SWAY_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libgif-dev  # qt6-base-dev holds Qt Print Support too (PDF, print)
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev  # the animation as H.264 video (x264 inside libavcodec)
  qt6-l10n-tools qt6-tools-dev
  libgtest-dev libbenchmark-dev libxcb1-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool imagemagick openbox
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  fonts-ipafont-gothic locales
  dpkg-dev desktop-file-utils groff-base libxml2-utils
)

sway_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A comma-decimal locale, so the tests can show that numbers ignore it.
sway_generate_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The browser edition's build: the cores (and the pages on them) in
# WebAssembly with Debian's emscripten, in build-web/, as shipped and as
# measured. Usage: sway_build_web TARGET...
sway_build_web() {
  sway_install_packages emscripten cmake ninja-build python3
  # Debian's emscripten finds its JavaScript parser among Debian's node modules.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3 \
    -DSWAY_BUILD_GUI=OFF -DSWAY_BUILD_TESTS=OFF -DSWAY_BUILD_BENCHMARKS=OFF -DSWAY_BUILD_TOOLS=OFF \
    -DSWAY_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build build-web -j "$(nproc)" --target "$@"
}
