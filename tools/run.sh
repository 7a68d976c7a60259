#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to lantern; without any, it plays the demo
# level until the game's own scenes exist.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh default
if [ $# -eq 0 ]; then
  set -- --demo
fi
exec build/default/app/lantern "$@"
