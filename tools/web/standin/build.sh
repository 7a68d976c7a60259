#!/usr/bin/env bash
# Builds the stand-in into the folder where the game's own web build writes its three files.
set -euo pipefail
cd "$(dirname "$0")/../../.."
export NODE_PATH=/usr/share/nodejs
out=build/web-cmake/app/web
mkdir -p "$out"
emcc -O2 tools/web/standin/standin.c -o "$out/lantern.js" \
  -sMODULARIZE -sEXPORT_NAME=createLantern -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 \
  -sEXPORTED_RUNTIME_METHODS=ccall -sALLOW_MEMORY_GROWTH \
  --preload-file content@/content
