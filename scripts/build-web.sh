#!/usr/bin/env bash
# Builds the game for the browser into build/web/app (korvalen.html, .js, .wasm, .data), with
# the libraries from scripts/web-deps.sh, then writes precompressed copies and the download size
# to build/web/app/size.txt:   scripts/build-web.sh
# Also builds the test programs listed in scripts/web-tests.txt as WebAssembly programs for node.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KORVALEN_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
prefix=$(bash scripts/web-deps.sh | tail -1)
dir=build/web
# pkg-config answers from the web prefix only, never from the host's /usr.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
if [ ! -f "$dir/CMakeCache.txt" ] || ! grep -q "KORVALEN_WEB_PREFIX:PATH=$prefix\$" "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
  emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVALEN_TESTS=ON -DKORVALEN_BENCH=OFF \
    -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/Web.cmake" \
    -DKORVALEN_WEB_PREFIX:PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
fi
# The game, and the engine tests that also run as WebAssembly (scripts/test-web.sh).
tests=${KORVALEN_WEB_TESTS:-$(grep -v '^#' scripts/web-tests.txt)}
# shellcheck disable=SC2086
cmake --build "$dir" -j "$jobs" --target korvalen $tests
out="$dir/app"
# The page's loading bar counts against each file's compressed size: written into the page
# (the line marked KORVALEN_SIZES) before the page itself is compressed.
sizes=""
for f in korvalen.wasm korvalen.data korvalen.js; do
  gzip -9 -k -f "$out/$f"
  sizes="$sizes${sizes:+, }\"$f\": [$(stat -c %s "$out/$f"), $(stat -c %s "$out/$f.gz")]"
done
sed -i "s|^\(  *var korvalenSizes = \).*; // KORVALEN_SIZES\$|\1{$sizes}; // KORVALEN_SIZES|" "$out/korvalen.html"
grep -q "korvalenSizes = {\"korvalen.wasm" "$out/korvalen.html" || { echo "build-web: the page has no KORVALEN_SIZES line to fill" >&2; exit 1; }
# web/serve.mjs (./run.sh web, the browser test) sends the gzip copies to browsers that take them.
# The asset packs (the commentary's languages, cmake/Web.cmake) come after the first frame, one
# language at a time: listed apart from what the first frame waits for.
total=0
gzip -9 -k -f "$out/korvalen.html"
for f in korvalen.wasm korvalen.data korvalen.js korvalen.html; do
  total=$((total + $(stat -c %s "$out/$f.gz")))
done
packs=$(cd "$out" && ls ./*.pack 2>/dev/null | sed 's|^\./||' || true)
for f in $packs; do gzip -9 -k -f "$out/$f"; done
{
  for f in korvalen.wasm korvalen.data korvalen.js korvalen.html; do
    printf '%-19s %9d bytes, %9d gzip\n' "$f" "$(stat -c %s "$out/$f")" "$(stat -c %s "$out/$f.gz")"
  done
  awk -v t="$total" 'BEGIN { printf "before the first frame %9d bytes gzip (%.2f MB)\n", t, t / 1e6 }'
  for f in $packs; do
    printf '%-19s %9d bytes, %9d gzip (fetched when asked for)\n' "$f" "$(stat -c %s "$out/$f")" "$(stat -c %s "$out/$f.gz")"
  done
} | tee "$out/size.txt"
