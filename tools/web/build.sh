#!/usr/bin/env bash
# Builds the web version of Lantern into build/web/, ready for tools/web/serve.py: sets up the
# machine, builds the libraries for wasm (tools/web/deps.sh, once), builds the game with the
# "web" preset and packages it with the page, the icons and the service worker.
#   tools/web/build.sh [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) jobs="${2:?--jobs needs a number}"; shift 2 ;;
    *) echo "build.sh: unknown option $1 (only --jobs N)" >&2; exit 2 ;;
  esac
done

tools/setup.sh
tools/web/deps.sh --jobs "$jobs"
cmake --preset web >/dev/null
cmake --build --preset web --target lantern_web -- -j"$jobs"
python3 tools/web/package.py
