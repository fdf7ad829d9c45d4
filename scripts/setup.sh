#!/usr/bin/env bash
# Installs every Debian package the build, the application and the tests need.
# Idempotent and non-interactive: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-svg-dev libqt6svg6 qt6-translations-l10n
  libhpdf-dev libqrencode-dev nlohmann-json3-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpoppler-cpp-dev poppler-utils
  xvfb xauth zbar-tools imagemagick
  fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core fonts-symbola fonts-wqy-microhei
  libgl1-mesa-dev libxkbcommon-dev
  ccache lld locales g++-mingw-w64-x86-64-posix
)
# The fuzzing harnesses (scripts/fuzz.sh) need clang and its libFuzzer.
[ "${TALUDEX_FUZZ:-0}" = 1 ] && PACKAGES+=(clang libclang-rt-dev)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run a second time under the users' locale (scripts/test.sh).
if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf-\?8'; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi
