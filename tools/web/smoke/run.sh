#!/usr/bin/env bash
# Checks that the web build's libraries link and work in a browser: builds the libraries
# (tools/web/deps.sh, nothing when they are built) and the smoke program against them, serves
# it on the loopback address and runs it in Debian's headless Chromium. Passes when the page
# prints that every check passed; the page's lines, Chromium's log and a screenshot are left
# in build/web-smoke.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
BUILD=$ROOT/build/web-smoke
export NODE_PATH=/usr/share/nodejs

"$ROOT/tools/web/deps.sh" "$@"

if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
    echo "smoke: installing chromium"
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
fi

mkdir -p "$BUILD"
cmake -S "$ROOT/tools/web/smoke" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/WebDeps.cmake" >"$BUILD/configure.log" 2>&1 ||
    { cat "$BUILD/configure.log" >&2; exit 1; }
cmake --build "$BUILD"
cp "$ROOT/tools/web/smoke/smoke.html" "$BUILD/"

# The server picks a free port and says which on its first line.
python3 -u -m http.server --bind 127.0.0.1 --directory "$BUILD" 0 >"$BUILD/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p;T;q' "$BUILD/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "smoke: the local server did not start" >&2; exit 1; }

# Chromium waits until the page has been idle for the virtual time budget, then takes the
# screenshot and exits; the page's console lines go to its log.
profile=$(mktemp -d)
timeout 120 chromium --headless=new --no-sandbox --enable-unsafe-swiftshader --use-angle=swiftshader \
    --disable-gpu-sandbox --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$profile" --enable-logging=stderr --v=0 --virtual-time-budget=30000 \
    --window-size=256,256 --screenshot="$BUILD/smoke.png" "http://127.0.0.1:$port/smoke.html" \
    >"$BUILD/chromium.log" 2>&1 || true
rm -rf "$profile"

sed -n 's/.*:CONSOLE[^"]*"\(.*\)", source: .*/\1/p' "$BUILD/chromium.log" | tee "$BUILD/console.log"
if grep -qx "smoke: all checks passed" "$BUILD/console.log"; then
    echo "smoke: passed (screenshot: $BUILD/smoke.png)"
else
    echo "smoke: FAILED (see $BUILD/chromium.log)" >&2
    exit 1
fi
