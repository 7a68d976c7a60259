#!/usr/bin/env python3
"""Play's own cost against the physics and path-finding libraries it calls: one headless match
run under callgrind, counting only `HeadlessMatch::Play` (the level load is left out).

    bench/library_share.py [--role hide|seek] [--seed S] [--top N] [--lantern PATH]

Prints the instructions of play, the instructions spent inside Bullet and Detour (inclusive:
everything those calls run, the callbacks they make into our code and the allocator included),
their ratio, and our own functions that cost the most outside the libraries. Instruction counts
do not depend on the machine's load, so two runs of one build give the same figures.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAY = "lantern::HeadlessMatch::Play()"
LIBRARY = re.compile(r"/lib(BulletDynamics|BulletCollision|LinearMath|Detour|DetourCrowd|Recast)\.so")
# Name compression: "(id) name" defines an id, "(id)" refers to it.
COMPRESSED = re.compile(r"^\((\d+)\)(?: (.*))?$")


class Names:
    def __init__(self):
        self.known = {}

    def read(self, text):
        found = COMPRESSED.match(text)
        if found is None:
            return text
        if found.group(2) is not None:
            self.known[found.group(1)] = found.group(2)
        return self.known.get(found.group(1), text)


def first_cost(line):
    # "position cost": the position may be absolute, relative (+n, -n) or "*".
    fields = line.split()
    return int(fields[1]) if len(fields) > 1 else 0


def read_profile(path):
    """The total, the library share and each of our functions' own cost outside the libraries."""
    objects = Names()
    functions = Names()
    summary = 0
    into_libraries = 0
    own = collections.Counter()
    current_object = ""
    current_function = ""
    called_object = None
    in_call = False
    with open(path) as profile:
        for raw in profile:
            line = raw.rstrip("\n")
            if in_call:
                # The cost line after "calls=": the call's inclusive cost.
                in_call = False
                if not LIBRARY.search(current_object) and LIBRARY.search(called_object or current_object):
                    into_libraries += first_cost(line)
                called_object = None
                continue
            if line.startswith("summary:"):
                summary = int(line.split()[1])
            elif line.startswith("ob="):
                current_object = objects.read(line[3:])
            elif line.startswith("cob="):
                called_object = objects.read(line[4:])
            elif line.startswith("fn="):
                current_function = functions.read(line[3:])
            elif line.startswith("cfn="):
                functions.read(line[4:])
            elif line.startswith("calls="):
                in_call = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if not LIBRARY.search(current_object):
                    own[current_function] += first_cost(line)
    return summary, into_libraries, own


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--role", choices=("hide", "seek"), default="hide")
    parser.add_argument("--seed", type=int, default=1000)
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--lantern", default=os.path.join(REPO, "build/default/app/lantern"))
    parser.add_argument("--keep", help="also write callgrind's profile to this file")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="lantern-share-") as folder:
        out = arguments.keep or os.path.join(folder, "callgrind.out")
        command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                   "--toggle-collect=" + PLAY, arguments.lantern, "--headless", "--match",
                   arguments.role, "--seed", str(arguments.seed)]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("the match did not run under callgrind:\n" + result.stderr[-2000:])
        total, libraries, own = read_profile(out)
    if libraries == 0:
        sys.exit("no library calls were counted: is %s built with symbols?" % arguments.lantern)
    print("match: %s, seed %d: %s" % (arguments.role, arguments.seed, result.stdout.strip()))
    print("play %.1f M instructions, %.1f M inside Bullet and Detour: ratio %.3f"
          % (total / 1e6, libraries / 1e6, total / libraries))
    print("our own instructions outside the libraries: %.1f M; the largest:" % ((total - libraries) / 1e6))
    for name, cost in own.most_common(arguments.top):
        print("  %5.1f %%  %s" % (100.0 * cost / total, name))


if __name__ == "__main__":
    main()
