#!/usr/bin/env python3
"""Writes the in-match screen's template, content/UI/Gameplay.json:

    python3 tools/content/make_hud.py

A top bar over the level: the settings button at the left, the match clock in the middle with
the caught markers under it, the coin box at the right. Everything else of the screen lets
presses through, so a press anywhere below the bar places the floating joystick.

Layouts are in reference units of an upright phone (1080 x 1920), anchored to the top edge.
The bar's resting places are where the screen's slide animation brings each element; the
sizes are chosen so that nothing overlaps on the narrowest phones (9:20, about 966 units
wide), which the script checks before it writes.
"""
import sys

from game_rules import SEEKER_WIN_CATCHES, SEEKING_TIME
from make_screens2 import WHITE, icon, image, label, node, pic, ref, write_templates

# One marker per hider: every map seats six characters, so five hide, whichever role the
# player takes. The first SEEKER_WIN_CATCHES + 1 stand for the catches the seeker needs at time-up.
MARKERS = 5
MARKER_SIZE = 72
MARKER_SPACING = 12
MARKER_PAD = 20

# Where the slide animation leaves each element (x from its anchor, y from the top edge).
SETTING_AT = (76, -118.9)
CLOCK_AT = (0, -116)
COIN_BOX_AT = (-97, -124.8)
DOTS_AT = (0, -148.2)

SETTING_SIZE = 110
CLOCK_SIZE = (280, 104)
COIN_BOX_SIZE = (240, 96)
# The coin box ends this far from the right edge.
COIN_BOX_MARGIN = 20
DOTS_SIZE = (MARKERS * MARKER_SIZE + (MARKERS - 1) * MARKER_SPACING + 2 * MARKER_PAD, 130)
# The markers' backing fills the lower part of their element, below the settings button and
# the coin box, so the row may be wider than the gap between those two.
DOTS_BACK_HEIGHT = 100

NARROWEST_WIDTH = 966


def top(size, pos, anchor_x, pivot):
    return {"type": "UiRect", "anchorMin": [anchor_x, 1], "anchorMax": [anchor_x, 1], "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def setting_button():
    return node("SettingButton", [top((SETTING_SIZE, SETTING_SIZE), SETTING_AT, 0, (0.5, 0.5)), image("settings"),
                                  {"type": "Button"}])


def clock():
    """The clock sits on its pill, its bottom at the slide's resting height, so the markers fit
    beneath it. The countdown writes the label; it starts at the preparation's length."""
    return node("CountDownText", [top(CLOCK_SIZE, CLOCK_AT, 0.5, (0.5, 0)), image("bar_back"),
                                  label(f"00:{SEEKING_TIME:02d}", 80, WHITE), {"type": "TimerCountdown", "countDownType": "Minutes"}])


def coin_box():
    width, height = COIN_BOX_SIZE
    # The pivot lies where the slide leaves the box's anchor point, COIN_BOX_MARGIN short of
    # the right edge.
    pivot_x = 1 - (-COIN_BOX_AT[0] - COIN_BOX_MARGIN) / width
    icon_size = height - 12
    return node("CoinBox", [top(COIN_BOX_SIZE, COIN_BOX_AT, 1, (round(pivot_x, 4), 0.5)), image("bar_back"),
                            {"type": "CoinBarController", "CoinText": ref("Gameplay/CoinBox/CoinText")}],
                [icon("Icon", "coin", icon_size, (-width / 2 + icon_size / 2 + 4, 0)),
                 node("CoinText", [{"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                    "anchoredPosition": [icon_size / 2 + 2, 4],
                                    "sizeDelta": [width - icon_size - 24, height - 16]},
                                   label("0", 60, WHITE)])])


def dots():
    width, height = DOTS_SIZE
    first_x = -width / 2 + MARKER_PAD + MARKER_SIZE / 2
    markers = [node(f"Dot{k + 1}", [{"type": "UiRect", "anchoredPosition": [first_x + k * (MARKER_SIZE + MARKER_SPACING), 0],
                                     "sizeDelta": [MARKER_SIZE, MARKER_SIZE]},
                                    image("caught_empty" if k < 4 else "caught_extra")])
               for k in range(MARKERS)]
    back = node("Back", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                          "sizeDelta": [0, DOTS_BACK_HEIGHT]}, image("shade")], markers)
    return node("Dots", [top(DOTS_SIZE, DOTS_AT, 0.5, (0.5, 1))], [back])


def check_layout():
    """The bar's boxes, (left, right, top, bottom) from the top-left corner of the narrowest
    phone, must not overlap."""
    w = NARROWEST_WIDTH
    s = SETTING_SIZE
    boxes = {
        "SettingButton": (SETTING_AT[0] - s / 2, SETTING_AT[0] + s / 2, SETTING_AT[1] + s / 2, SETTING_AT[1] - s / 2),
        "CountDownText": (w / 2 - CLOCK_SIZE[0] / 2, w / 2 + CLOCK_SIZE[0] / 2, CLOCK_AT[1] + CLOCK_SIZE[1], CLOCK_AT[1]),
        "CoinBox": (w - COIN_BOX_MARGIN - COIN_BOX_SIZE[0], w - COIN_BOX_MARGIN, COIN_BOX_AT[1] + COIN_BOX_SIZE[1] / 2,
                    COIN_BOX_AT[1] - COIN_BOX_SIZE[1] / 2),
        "Dots": (w / 2 - DOTS_SIZE[0] / 2, w / 2 + DOTS_SIZE[0] / 2, DOTS_AT[1] - DOTS_SIZE[1] + DOTS_BACK_HEIGHT,
                 DOTS_AT[1] - DOTS_SIZE[1]),
    }
    names = sorted(boxes)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            (al, ar, at, ab), (bl, br, bt, bb) = boxes[a], boxes[b]
            if al < br and bl < ar and ab < bt and bb < at:
                raise ValueError(f"{a} overlaps {b} on a phone {w} units wide")


def gameplay():
    controller = {"type": "GameplayController", "UILayer": "Menu", "Anim": ref("Gameplay"),
                  "SettingButton": ref("Gameplay/SettingButton"), "CountDownText": ref("Gameplay/CountDownText"),
                  "GameplayDot": [ref(f"Gameplay/Dots/Back/Dot{k + 1}") for k in range(MARKERS)],
                  "DotSprites": [pic("caught_empty"), pic("caught_filled"), pic("caught_extra")]}
    anim = {"type": "GameplayUIAnimation", "SettingButton": ref("Gameplay/SettingButton"),
            "CountDownText": ref("Gameplay/CountDownText"), "CoinBox": ref("Gameplay/CoinBox"),
            "Dots": ref("Gameplay/Dots")}
    # No picture on the screen itself: it covers the whole screen and must let presses through.
    return {"name": "Gameplay",
            "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           controller, anim],
            "children": [setting_button(), clock(), coin_box(), dots()]}


def main():
    if MARKERS <= SEEKER_WIN_CATCHES:
        sys.exit(f"make_hud: {MARKERS} markers cannot show the {SEEKER_WIN_CATCHES + 1} catches a seeker needs")
    check_layout()
    write_templates({"Gameplay.json": gameplay})
    return 0


if __name__ == "__main__":
    sys.exit(main())
