#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to lantern (--demo plays the demo level).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh default
exec build/default/app/lantern "$@"
