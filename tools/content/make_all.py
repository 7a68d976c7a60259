#!/usr/bin/env python3
"""Regenerates every generated file under content/ by running each make_*.py script in this
folder, in name order. A new generator joins by being named make_<something>.py.

    python3 tools/content/make_all.py

Stops at the first generator that fails (a generator refuses to write content that breaks a
limit the game relies on), names it, and exits with its status.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def generators():
    own = os.path.basename(__file__)
    return sorted(name for name in os.listdir(HERE)
                  if name.startswith("make_") and name.endswith(".py") and name != own)


def main():
    for name in generators():
        print(f"make_all: {name}")
        status = subprocess.call([sys.executable, os.path.join(HERE, name)])
        if status != 0:
            print(f"make_all: {name} failed with status {status}; later generators did not run", file=sys.stderr)
            return status
    return 0


if __name__ == "__main__":
    sys.exit(main())
