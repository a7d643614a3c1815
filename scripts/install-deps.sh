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
  sox  # tools/make-sfx.sh synthesises the effects and music; measuring a recorded match's sound
  libsqlite3-dev sqlite3
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  python3  # tools/check_assets.py: the asset checker, also run on the built-in content by the tests
  xvfb xdotool imagemagick  # tests/window/play_match.py: the real window driven by mouse input
  pngquant  # tools/gallery.sh: the README's pictures in a palette of 256 colours
  # The web build (scripts/build-web.sh) and its browser test: the compiler, Chromium for the
  # test, dpkg-dev and tcl to unpack Debian's sources and make SQLite's amalgamation from them.
  emscripten chromium dpkg-dev tcl
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# scripts/web-deps.sh builds SDL2, Bullet, SQLite and fmt for WebAssembly from their Debian
# sources, which `apt-get source` only finds with a deb-src line.
websrc=/etc/apt/sources.list.d/korvalen-deb-src.sources
if [ ! -f "$websrc" ]; then
  echo "install-deps: adding Debian's source packages ($websrc)"
  . /etc/os-release
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | $SUDO tee "$websrc" >/dev/null
  $SUDO apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# npm fetches the browser test's driver; a node that came without it gets Debian's.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
