#!/usr/bin/env python3
"""Writes the screen templates of the start of the game loop under content/UI/: the loading
screen, the home screen and the boost offer:

    python3 tools/content/make_menus.py

Layouts are in reference units of an upright phone (1080 x 1920) and share the look and the
helpers of the result screens and popups (make_screens2.py): cream panels with warm outlines,
chunky buttons, the kit's display font.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The shared helpers sit beside this script.
from make_screens2 import FOLDER, INK, WHITE, button, icon, image, node, rect, ref, stretch, text_node  # noqa: E402

# The loading screen's sky: the kit's blue, under a white title.
SKY = [0.3, 0.6, 0.95, 1]
# [reference units] the loading bar.
BAR_SIZE = (760, 90)
BAR_INSET = 10


def bar():
    """The loading bar: a dark track and the gold fill, drawn from the left by its fill amount."""
    fill = node("Fill", [stretch(BAR_INSET),
                         {**image("bar_fill", catches=False), "fillMethod": "Horizontal", "fillAmount": 0}])
    return node("Bar", [rect(BAR_SIZE, (0, -420)), image("bar_back", catches=False)], [fill])


def loading():
    children = [
        icon("Badge", "star", 260, (0, 420)),
        text_node("Title", "Lantern", 150, (900, 200), (0, 200)),
        text_node("Tagline", "Hide and seek", 64, (900, 100), (0, 60)),
        bar(),
        text_node("Label", "Loading...", 52, (600, 80), (0, -530)),
    ]
    controller = {"type": "LoadingController", "UILayer": "Top", "LoadingBarFill": ref("Loading/Bar/Fill")}
    # The sky takes every press, so nothing of the level beneath can be tapped while it loads.
    return {"name": "Loading", "components": [stretch(), image(color=SKY), controller], "children": children}


FILES = {
    "Loading.json": loading,
}


def main():
    for name, make in FILES.items():
        path = os.path.join(FOLDER, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(json.dumps(make(), indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
