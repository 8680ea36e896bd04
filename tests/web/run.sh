#!/usr/bin/env bash
# The browser test: builds the page (the libraries once, cached in build/web/), installs playwright-core
# from the committed lock file, plays the page in headless Chromium and prints its figures beside the
# desktop build's own for the same fight. Writes the mid-fight picture to docs/web.png with --picture.
set -euo pipefail
GAME_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$GAME_ROOT/scripts/packages.sh"
source "$GAME_ROOT/scripts/web.sh"
ensure_packages "${WEB_TEST_PACKAGES[@]}"
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "web test: $tool is missing (Node.js 18 or later with npm)" >&2; exit 1; }
done
started=$(date +%s)
echo "web test: building the page" >&2
web_build
echo "web test: page built in $(( $(date +%s) - started )) s" >&2
cd "$GAME_ROOT/tests/web"
if [ ! -d node_modules/playwright-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error >&2
fi
picture="$WEB_DIR/web.png"
[ "${1:-}" = --picture ] && picture="$GAME_ROOT/docs/web.png"
node play.mjs "$WEB_DIR/out" "$picture"
# The same fight on the desktop build that ran this test (./test's: Debug with sanitizers).
desktop="${GAME_DESKTOP_BINARY:-$GAME_ROOT/build/test/app/game}"
if [ -x "$desktop" ]; then
  figure=$("$desktop" --headless --stress --frames 300 2>/dev/null | sed -n '/typical fight:/,/median/p' | grep -o 'median [0-9.]* ms')
  echo "desktop ($desktop): typical fight simulation per frame $figure"
fi
