#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links against, from Debian's own sources, into a
# prefix outside the repository:   scripts/web-deps.sh   (prints the prefix on its last line)
#
# Emscripten's ports of SDL2 and Bullet download their sources at build time, which cannot work
# here, so SDL2, Bullet, Ogg Vorbis, SQLite, fmt and GoogleTest come from `apt-get source` (the install
# script adds the deb-src line) and are built with emcmake. The header-only libraries (glm, nlohmann-json, CLI11,
# stb) are copied from the installed Debian packages with their CMake/pkg-config files, so the
# web build finds everything in one place and never reaches into the host's /usr.
#
# Each library is built once and stamped with its source version, the Emscripten version and
# the recipe number below; a second run only checks the stamps (well under a second). Two builds
# sharing the cache take turns.
# Cache: $KORVALEN_WEB_CACHE, else $XDG_CACHE_HOME/korvalen-web, else ~/.cache/korvalen-web.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${KORVALEN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvalen-web}
jobs=${KORVALEN_JOBS:-$(nproc)}
# Debian's emscripten runs its JS tools with the node modules Debian ships.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A failing emcc must say why: under pipefail its status would otherwise end the script silently.
if ! emout=$(emcc --version 2>&1); then
  echo "web-deps: 'emcc --version' failed (scripts/install-deps.sh installs emscripten):" >&2
  echo "$emout" >&2
  exit 1
fi
emver=$(echo "$emout" | head -1 | sed 's/.* \([0-9][0-9.]*\).*/\1/')
[ -n "$emver" ] || { echo "web-deps: no version in 'emcc --version': $emout" >&2; exit 1; }
# Bump when a build recipe below changes: every library is then built again.
recipe=2
prefix="$cache/prefix-em$emver"
src="$cache/src"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$src" "$cache/build"

log() { echo "web-deps: $*" >&2; }

exec 9>"$cache/.lock"
flock 9

# The Debian source package's folder under $src ("<folder>|<version>"), fetched on first use.
source_dir() {
  local pkg=$1 ver upstream dir
  ver=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$ver" ] || { log "no source package '$pkg': is the deb-src line there (scripts/install-deps.sh) and apt-get update done?"; exit 1; }
  upstream=${ver#*:}; upstream=${upstream%-*}
  dir="$src/$pkg-$upstream"
  if [ ! -f "$dir/.fetched" ]; then
    log "fetching the Debian source of $pkg $ver"
    rm -rf "$dir"
    (cd "$src" && apt-get source -qq "$pkg=$ver" >"$src/$pkg.log" 2>&1) ||
      { log "apt-get source $pkg failed:"; cat "$src/$pkg.log" >&2; exit 1; }
    [ -d "$dir" ] || { log "apt-get source $pkg did not unpack into $dir"; exit 1; }
    touch "$dir/.fetched"
  fi
  echo "$dir|$ver"
}

# stamp NAME VERSION: true when NAME was built from VERSION by this script and this compiler.
stamped() { [ "$(cat "$prefix/.stamp-$1" 2>/dev/null)" = "$2 em$emver r$recipe" ]; }
stamp() { echo "$2 em$emver r$recipe" >"$prefix/.stamp-$1"; }

cmake_lib() {  # cmake_lib NAME SOURCE_DIR cmake-args...
  local name=$1 dir=$2; shift 2
  local b="$cache/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  cmake --install "$b" >>"$b.log" 2>&1 || { tail -30 "$b.log" >&2; exit 1; }
  rm -rf "$b"
}

# ---- SDL2: video, events, touch and audio through the browser -------------------------------
IFS='|' read -r dir ver < <(source_dir libsdl2)
if ! stamped sdl2 "$ver"; then
  log "building SDL2 $ver"
  t0=$SECONDS
  # No threads: the page runs without SharedArrayBuffer (no special server headers needed).
  cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  stamp sdl2 "$ver"; log "SDL2 built in $((SECONDS - t0)) s"
fi

# ---- Bullet: the same single-precision libraries the native build links ----------------------
IFS='|' read -r dir ver < <(source_dir bullet)
if ! stamped bullet "$ver"; then
  log "building Bullet $ver"
  t0=$SECONDS
  cmake_lib bullet "$dir" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  stamp bullet "$ver"; log "Bullet built in $((SECONDS - t0)) s"
fi

# ---- Ogg Vorbis: the reference decoder the engine reads its clips with --------------------------
# Compiled file by file like SQLite: their CMake scripts probe type sizes by running programs,
# which a cross build cannot. The fixed-size types come from <stdint.h>.
IFS='|' read -r oggdir oggver < <(source_dir libogg)
IFS='|' read -r vorbisdir vorbisver < <(source_dir libvorbis)
if ! stamped vorbis "$oggver $vorbisver 2"; then
  log "building libogg $oggver and libvorbis $vorbisver"
  t0=$SECONDS
  b="$cache/build/vorbis"; rm -rf "$b" && mkdir -p "$b/ogg"
  cat >"$b/ogg/config_types.h" <<'EOF2'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF2
  inc=(-I"$b" -I"$oggdir/include" -I"$vorbisdir/include" -I"$vorbisdir/lib")
  for f in bitwise framing; do emcc -O2 "${inc[@]}" -c "$oggdir/src/$f.c" -o "$b/ogg_$f.o"; done
  for f in mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 \
           mapping0 registry codebook sharedbook lookup bitrate; do
    emcc -O2 "${inc[@]}" -c "$vorbisdir/lib/$f.c" -o "$b/vorbis_$f.o"
  done
  emcc -O2 "${inc[@]}" -c "$vorbisdir/lib/vorbisfile.c" -o "$b/vorbisfile.o"
  mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis"
  cp "$oggdir/include/ogg/ogg.h" "$oggdir/include/ogg/os_types.h" "$b/ogg/config_types.h" "$prefix/include/ogg/"
  cp "$vorbisdir/include/vorbis/"*.h "$prefix/include/vorbis/"
  rm -f "$prefix/lib/libogg.a" "$prefix/lib/libvorbis.a" "$prefix/lib/libvorbisfile.a"
  emar rcs "$prefix/lib/libogg.a" "$b"/ogg_*.o
  emar rcs "$prefix/lib/libvorbis.a" "$b"/vorbis_*.o
  emar rcs "$prefix/lib/libvorbisfile.a" "$b/vorbisfile.o"
  cat >"$prefix/lib/pkgconfig/vorbisfile.pc" <<EOF2
prefix=$prefix
Name: vorbisfile
Description: Ogg Vorbis decoding (libvorbisfile, libvorbis, libogg), built for WebAssembly
Version: $vorbisver
Libs: -L\${prefix}/lib -lvorbisfile -lvorbis -logg
Cflags: -I\${prefix}/include
EOF2
  rm -rf "$b"
  stamp vorbis "$oggver $vorbisver 2"; log "Ogg Vorbis built in $((SECONDS - t0)) s"
fi

# ---- fmt ------------------------------------------------------------------------------------
IFS='|' read -r dir ver < <(source_dir fmtlib)
if ! stamped fmt "$ver"; then
  log "building fmt $ver"
  t0=$SECONDS
  cmake_lib fmt "$dir" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
  stamp fmt "$ver"; log "fmt built in $((SECONDS - t0)) s"
fi

# ---- GoogleTest: the engine's own tests (physics, core) also run as WebAssembly under node ----
IFS='|' read -r dir ver < <(source_dir googletest)
if ! stamped gtest "$ver"; then
  log "building GoogleTest $ver"
  t0=$SECONDS
  cmake_lib gtest "$dir" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
  stamp gtest "$ver"; log "GoogleTest built in $((SECONDS - t0)) s"
fi

# ---- SQLite: the amalgamation made from Debian's source tree, compiled for wasm --------------
IFS='|' read -r dir ver < <(source_dir sqlite3)
if ! stamped sqlite "$ver"; then
  log "building SQLite $ver"
  t0=$SECONDS
  b="$cache/build/sqlite"
  rm -rf "$b" && mkdir -p "$b"
  # The amalgamation is generated by the host's tools (tclsh); only sqlite3.c is compiled for wasm.
  (cd "$b" && "$dir/configure" --disable-tcl >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >/dev/null 2>&1) ||
    { log "making the SQLite amalgamation failed"; exit 1; }
  # One thread, no extensions to load. Exclusive locking keeps the WAL index in the heap: the
  # browser's file system has no shared memory, and one tab owns its copy of the file anyway.
  # Every commit copies each changed file whole to IndexedDB, so the log is checkpointed early
  # and kept short (64 KiB): a save costs the same after a thousand saves as after one.
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=16 \
    -DSQLITE_DEFAULT_JOURNAL_SIZE_LIMIT=65536
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  rm -rf "$b"
  stamp sqlite "$ver"; log "SQLite built in $((SECONDS - t0)) s"
fi

# ---- stb: Debian ships the implementations in libstb.so; the web build gets them as libstb.a --
stbver=$(dpkg-query -W -f='${Version}' libstb-dev)
if ! stamped stb "$stbver"; then
  log "building stb $stbver"
  mkdir -p "$prefix/include/stb" && cp /usr/include/stb/*.h "$prefix/include/stb/"
  b="$cache/build/stb"; rm -rf "$b" && mkdir -p "$b"
  # One object per library, so a program pulls in only what it uses. stb_vorbis is left out: the
  # engine compiles its implementation itself.
  for lib in image image_write truetype rect_pack; do
    up=$(echo "$lib" | tr a-z A-Z)
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "$up" "$lib" >"$b/stb_$lib.c"
    emcc -O2 -I"$prefix/include/stb" -c "$b/stb_$lib.c" -o "$b/stb_$lib.o"
  done
  rm -f "$prefix/lib/libstb.a"; emar rcs "$prefix/lib/libstb.a" "$b"/*.o; rm -rf "$b"
  cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: stb single-file libraries, built for WebAssembly
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF
  stamp stb "$stbver"
fi

# ---- header-only libraries and the GL ES pkg-config entry -----------------------------------
hdrver=$(dpkg-query -W -f='${Version} ' libglm-dev nlohmann-json3-dev libcli11-dev)
if ! stamped headers "$hdrver"; then
  log "copying glm, nlohmann-json and CLI11 headers"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  # Their CMake files find the headers relative to themselves, so the copies point at the prefix.
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  # Emscripten links its WebGL 2 library by itself; this only lets pkg-config answer for glesv2.
  cat >"$prefix/lib/pkgconfig/glesv2.pc" <<EOF
Name: glesv2
Description: OpenGL ES 3 through WebGL 2 (Emscripten)
Version: 3.0
Libs:
Cflags:
EOF
  stamp headers "$hdrver"
fi

# ---- C++20 pieces Emscripten's libc++ 13 lacks, and OpenAL's extension names ------------------
# Small shims from scripts/web-compat, searched before the sysroot: the C++20 <coroutine> names
# over the Coroutines TS header, the floating-point std::to_chars, and the OpenAL Soft extension
# names the engine's audio backend mentions.
compat="$prefix/include/compat-cxx"
compathash=$(cd "$here/web-compat" && find . -type f | sort | xargs sha256sum | sha256sum | cut -c1-12)
if ! stamped compat "$compathash"; then
  rm -rf "$compat" && mkdir -p "$compat" && cp -r "$here/web-compat/." "$compat/"
  stamp compat "$compathash"
fi

echo "$prefix"
