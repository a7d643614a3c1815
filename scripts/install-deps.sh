#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need. Idempotent: only what is
# missing is fetched, so a second run costs a few dpkg queries.
set -euo pipefail

PACKAGES=(
  build-essential clang-16 libclang-rt-16-dev cmake ninja-build pkg-config git
  libsdl2-dev libgles-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libgbm1
  libbullet-dev libbullet-extras-dev
  libopenal-dev libopenal1
  libvorbis-dev  # OGG clips decoded by the reference libvorbisfile
  vorbis-tools  # oggenc: re-encodes the OGG test clips under tests/engine/audio/data
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  python3  # tools/check_assets.py: the asset checker, also run on the built-in content by the tests
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
