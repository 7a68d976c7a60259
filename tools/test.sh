#!/usr/bin/env bash
# Sets up, builds and runs the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh default
ctest --preset default
