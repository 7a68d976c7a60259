"""Runs a content generator into an empty folder and lists what it wrote that differs from the
committed content, so that nobody edits generated files by hand."""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def generator(name):
    return os.path.join(REPO, "tools", "content", name)


def stale_files(script):
    """(every file the script wrote, those that differ from content/), as content paths."""
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, LANTERN_CONTENT_OUT=out)
        subprocess.run([sys.executable, script], check=True, env=env, stdout=subprocess.DEVNULL)
        written = []
        for folder, _, files in os.walk(out):
            written += [os.path.relpath(os.path.join(folder, name), out) for name in files]
        stale = [path for path in written
                 if not filecmp.cmp(os.path.join(out, path), os.path.join(REPO, "content", path), shallow=False)]
        return sorted(written), stale
