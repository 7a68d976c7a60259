#!/usr/bin/env bash
# Builds the web version and runs its browser tests in the system's Chromium, headless:
#   tools/web/test.sh [--jobs N] [TEST_FILE...]
# Installs what they need (Debian's chromium; the npm packages pinned by tests/web's lock
# file, never a browser download). Screenshots go to build/web-test/shots/.
set -euo pipefail
cd "$(dirname "$0")/../.."

build_options=()
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) build_options=(--jobs "${2:?--jobs needs a number}"); shift 2 ;;
    *) files+=("$1"); shift ;;
  esac
done

if ! command -v chromium >/dev/null && [ -z "${LANTERN_CHROMIUM:-}" ]; then
  tools/setup.sh chromium
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

tools/web/build.sh "${build_options[@]}"

rm -rf build/web-test
if [ ${#files[@]} -eq 0 ]; then
  files=(tests/web/*.test.mjs)
fi
# A hung browser fails its test instead of holding up the run.
node --test --test-concurrency=1 --test-timeout=300000 "${files[@]}"
