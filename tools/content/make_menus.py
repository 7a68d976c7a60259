#!/usr/bin/env python3
"""Writes the screen templates of the start of the game loop under content/UI/: the loading
screen, the home screen and the boost offer:

    python3 tools/content/make_menus.py

Layouts are in reference units of an upright phone (1080 x 1920) and share the look and the
helpers of the result screens and popups (make_screens2.py): cream panels with warm outlines,
chunky buttons, the kit's display font.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The shared helpers sit beside this script.
from make_screens2 import (INK, MUTED_INK, button, header, icon, image, label, node, panel, rect, ref,  # noqa: E402
                           screen, stretch, text_node, write_templates)
from game_rules import BOOST_TIME  # noqa: E402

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


def tile_button(name, tile, icon_picture, size, anchor, pivot=(0.5, 0.5)):
    """A square button: a chunky tile with an icon on it. Its place is the slide's to set."""
    return node(name, [rect((size, size), (0, 0), anchor, pivot), image(tile), {"type": "Button"}],
                [icon("Icon", icon_picture, size - 50, (0, 6))])


def role_button(name, tile, caption):
    return node(name, [rect(ROLE_BUTTON_SIZE, (0, 0), (0.5, 0)), image(tile), {"type": "Button"}],
                [text_node("Label", caption, 84, (ROLE_BUTTON_SIZE[0] - 40, ROLE_BUTTON_SIZE[1] - 30), (0, 6))])


# [reference units] Hide and Seek stand 320 apart (their slide ends at x = -160 and 160).
ROLE_BUTTON_SIZE = (300, 170)


def home():
    """The home screen over the level: nothing covers the level itself. Every element starts
    beyond the edge its anchor names, so the slide brings it in: the top row from above, the
    skin button from the right, Hide and Seek from below."""
        # The coin box and the level badge stand clear of each other also on the narrowest phones.
    coins = node("CoinBox", [rect((250, 88), (0, 0), (1, 1), (1, 0.5)), image("bar_back", catches=False),
                            {"type": "CoinBarController", "CoinText": ref("Home/CoinBox/CoinNumText")}],
                 [icon("Icon", "coin", 80, (-80, 0)), text_node("CoinNumText", "0", 56, (150, 76), (38, 3))])
    level = node("LevelText", [rect((360, 100), (0, 0), (0.5, 1)), image("panel_header", catches=False)],
                 [text_node("Label", "LEVEL1", 76, (330, 84), (0, 4))])
    children = [
        tile_button("SettingButton", "button_blue", "settings", 150, (0, 1), (0, 0.5)),
        coins,
        level,
        tile_button("SkinButton", "button_pink", "shop", 150, (1, 1)),
        role_button("HideButton", "button_blue", "Hide"),
        role_button("SeekButton", "button_pink", "Seek"),
    ]
    controller = {"type": "HomeController", "UILayer": "Menu", "Anim": ref("Home"),
                  "SettingButton": ref("Home/SettingButton"), "SkinButton": ref("Home/SkinButton"),
                  "HideButton": ref("Home/HideButton"), "SeekButton": ref("Home/SeekButton"),
                  "LevelText": ref("Home/LevelText/Label")}
    anim = {"type": "HomeUIAnimation"}
    for element in ["HideButton", "SeekButton", "SettingButton", "CoinBox", "LevelText", "SkinButton"]:
        anim[element] = ref(f"Home/{element}")
    return {"name": "Home", "components": [stretch(), controller, anim], "children": children}


def countdown():
    """The seconds left, big on a round badge; the countdown writes the label on its own object."""
    number = node("Countdown", [rect((200, 160), (0, 4)), label(str(BOOST_TIME), 92, INK),
                                {"type": "TimerCountdown", "countDownType": "Second"}])
    return node("Timer", [rect((230, 230), (0, 120))], [icon("Back", "caught_empty", 230), number])


def boost():
    """The offer over the level: one boost button at a time (both stand in one place), and
    the decline button well below it, so a hurried thumb does not take the wrong one."""
    body = panel((820, 900), (0, 0), [
        header("Boost!"),
        text_node("Offer", "Watch a video for a boost!", 52, (720, 80), (0, 300), INK),
        countdown(),
        button("SpeedButton", "button_orange", (660, 180), (0, -110), "2x Speed", 72, "video"),
        button("VisionButton", "button_orange", (660, 180), (0, -110), "Wide vision", 66, "video"),
        button("NoThanksButton", "button_grey", (440, 130), (0, -320), "No thanks", 56, caption_color=MUTED_INK),
    ])
    controller = {"type": "BoostController", "UILayer": "Popup",
                  "timerCountdown": ref("Boost/Panel/Timer/Countdown"),
                  "superSpeedButton": ref("Boost/Panel/SpeedButton"),
                  "superVisionButton": ref("Boost/Panel/VisionButton"),
                  "nothanksButton": ref("Boost/Panel/NoThanksButton")}
    return screen("Boost", controller, body)


FILES = {
    "Loading.json": loading,
    "Home.json": home,
    "Boost.json": boost,
}


def main():
    write_templates(FILES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
