#!/bin/sh
# Runs a command on a virtual X display of its own, so a test of the game's window has a real
# window to draw in without a screen. Xvfb picks a free display number itself (-displayfd), so
# several of these can start at once. With a display already set, or without Xvfb, the command
# runs as it is.
if [ -n "$DISPLAY" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
folder=$(mktemp -d)
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
# Blocks until the server has written its display number (or has died and closed the pipe).
read -r number <"$folder/display"
if [ -z "$number" ]; then
  rm -rf "$folder"
  exec "$@"
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$folder"
exit $status
