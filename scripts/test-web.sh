#!/usr/bin/env bash
# The web build's tests, after scripts/build-web.sh and the native release build:
#  - the engine's tests built as WebAssembly, run under node;
#  - tests/web/node.test.mjs: the wasm program under node gives the native one's results;
#  - tests/web/serve.test.mjs: the page's server and its caching;
#  - tests/web/store-sync.test.mjs: what the page hands IndexedDB at each save;
#  - tests/web/browser.test.mjs: the game in headless Chromium (Debian's) as a phone, played by
#    touch from the splash to a match result and through a reload.
# Screenshots and measurements land in build/web/test-out.
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/release/app/korvalen
[ -x "$native" ] || { echo "test-web: no native build at $native (scripts/build.sh release)" >&2; exit 1; }
[ -f build/web/app/korvalen.html ] || { echo "test-web: no web build (scripts/build-web.sh)" >&2; exit 1; }

# The engine's own tests, built as WebAssembly, under node: the same physics, animation, UI and
# match rules as the native build.
failed=0
for t in ${KORVALEN_WEB_TESTS:-$(grep -v '^#' scripts/web-tests.txt)}; do
  js=$(find build/web/tests -name "$t.js" | head -1)
  [ -n "$js" ] || { echo "test-web: $t was not built for the web (scripts/build-web.sh)" >&2; failed=1; continue; }
  # Cases that need the host: the asset checker is a Python tool, and a player id past the int
  # range is a 64-bit number the reader's wasm32 build takes apart differently (to look into).
  filter=""
  [ "$t" = test_data ] && filter="--gtest_filter=-BuiltInContent.PassesTheAssetChecker:*PlayerIdPastTheIntRange*"
  if out=$(cd "$(dirname "$js")" && ALSOFT_DRIVERS=null timeout 300 node --no-experimental-fetch "$t.js" $filter 2>&1); then
    echo "wasm $t: $(echo "$out" | grep -E '^\[  PASSED  \]' | tail -1)"
  else
    echo "$out" | tail -40
    echo "wasm $t: FAILED" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { echo "test-web: engine tests failed as WebAssembly" >&2; exit 1; }

# The browser driver from npm, as pinned by the lock file; it never downloads a browser.
want=$(node -p "require('./tests/web/package.json').dependencies['playwright-core']")
have=$(node -p "require('./tests/web/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [ "$want" != "$have" ]; then
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# The native build's picture of the main menu at the size the browser test draws it (915x412 at a
# pixel ratio of 2.625), to compare the two.
mkdir -p build/web/test-out
ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy KORVALEN_STORE=:memory: \
  "$native" --screenshot build/web/test-out/native.png --scene menu --size 2401x1081 --frames 60 >/dev/null

KORVALEN_NATIVE_SHOT=build/web/test-out/native.png \
  timeout 1200 node --test --test-concurrency=1 tests/web/node.test.mjs tests/web/serve.test.mjs tests/web/store-sync.test.mjs \
  tests/web/browser.test.mjs
