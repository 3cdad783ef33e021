#!/usr/bin/env bash
# The one list of Debian 12 packages the project needs. Installs only what is missing.
set -euo pipefail

PACKAGES=(
  # build tools
  cmake ninja-build g++ make pkg-config git
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (make fuzz: clang with libFuzzer) and the code layout (.clang-format)
  clang libclang-rt-dev clang-format
  # Qt 6 and the QML modules the interface loads
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qt-labs-platform qml6-module-qt-labs-qmlmodels qml6-module-qt-labs-settings
  qml6-module-qt-labs-folderlistmodel
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qttest qml6-module-qtquick-shapes
  # native libraries
  libssl-dev libboost-dev libboost-system-dev libcpprest-dev
  libopus-dev libsoxr-dev libmp3lame-dev libtwolame-dev libmpg123-dev libspandsp-dev
  libxlsxwriter-dev zlib1g-dev libasound2-dev libx11-dev libtgowt-dev libabsl-dev
  # runtime tools used by tests (headless display, certificates, network namespaces)
  xvfb xauth openssl iproute2 python3
  # the spelling check of the shown English texts
  hunspell hunspell-en-us
  # benchmark-only peers
  rapidjson-dev nlohmann-json3-dev libspdlog-dev libsqlite3-dev libswresample-dev libavutil-dev
  libswscale-dev libsimdjson-dev libspeexdsp-dev libsamplerate0-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
