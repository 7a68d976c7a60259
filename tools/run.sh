#!/usr/bin/env bash
# Sets up, builds and runs the game. Arguments go to lantern (--demo plays the demo level).
# --web [--port N] builds the web version instead and serves it on 127.0.0.1 (port 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  shift
  port=8080
  while [ $# -gt 0 ]; do
    case "$1" in
      --port) port="${2:?--port needs a number}"; shift 2 ;;
      *) echo "run.sh --web: unknown option $1 (only --port N)" >&2; exit 2 ;;
    esac
  done
  tools/web/build.sh
  exec python3 tools/web/serve.py --port "$port"
fi
tools/setup.sh
tools/build.sh default
exec build/default/app/lantern "$@"
