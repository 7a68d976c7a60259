#!/usr/bin/env python3
"""Writes the screen templates of the match's end and of the popups under content/UI/: the win
and lose screens, the rate-us popup, the settings popup, the skin shop and the shop's slot
(content/UI/Parts/SkinSlot.json):

    python3 tools/content/make_screens2.py

Layouts are in reference units of an upright phone (1080 x 1920). Every panel is centred and
at most 880 units wide, so it still fits the narrowest phones (9:20), where the canvas blend
makes one unit a little more than a pixel of width. The look is the content kit's: cream
panels with warm outlines, a bright header, chunky buttons, the kit's display font.
"""
import json
import os
import sys

ROOT = os.environ.get("LANTERN_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                             "content")
FOLDER = os.path.join(ROOT, "UI")

FONT = "fonts/Quicksand-Bold.ttf"
WHITE = [1, 1, 1, 1]
INK = [0.357, 0.227, 0.161, 1]
# Captions on the pale grey of declining buttons and dimmed tabs: white on it barely reads.
MUTED_INK = [0.45, 0.4, 0.36, 1]
SHADE = [0.17, 0.11, 0.08, 0.62]
# Deeper, for the popup that opens over the win screen, so the screen beneath steps back.
SHADE_OVER_SCREEN = [0.17, 0.11, 0.08, 0.82]
# Reference units; checked below against the narrowest phone.
PANEL_WIDTH_LIMIT = 880


# Pictures drawn in nine parts are named by their description, the others by their PNG.
NINE_PART = {"bar_back", "bar_fill", "button_blue", "button_green", "button_grey", "button_orange", "button_pink",
             "panel", "panel_header", "shade"}


def pic(name):
    return f"pictures/ui/{name}.json" if name in NINE_PART else f"pictures/ui/{name}.png"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    value = {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
             "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        value["pivot"] = list(pivot)
    return value


def stretch(inset=0):
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def image(picture=None, color=None, catches=True):
    value = {"type": "Image"}
    if picture is not None:
        value["picture"] = pic(picture)
    if color is not None:
        value["color"] = color
    if not catches:
        value["raycastTarget"] = False
    return value


def label(text, size, color=WHITE, alignment="Center"):
    return {"type": "TextLabel", "text": text, "fontSize": size, "font": FONT, "color": color,
            "alignment": alignment}


def node(name, components, children=None, active=True):
    value = {"name": name}
    if not active:
        value["active"] = False
    value["components"] = components
    if children:
        value["children"] = children
    return value


def text_node(name, text, size, box, pos=(0, 0), color=WHITE, alignment="Center"):
    return node(name, [rect(box, pos), label(text, size, color, alignment)])


def icon(name, picture, size, pos=(0, 0)):
    return node(name, [rect((size, size), pos), image(picture, catches=False)])


def button(name, picture, size, pos, caption=None, caption_size=64, icon_picture=None, anchor=(0.5, 0.5),
           caption_color=WHITE):
    """A chunky button: its picture stretched over the button, an optional icon at its left and
    a caption; the caption sits right of the icon when there is one."""
    children = []
    caption_pos = (0, 6)
    caption_box = (size[0] - 40, size[1] - 30)
    if icon_picture is not None:
        icon_size = size[1] - 56
        icon_x = -size[0] / 2 + 30 + icon_size / 2
        children.append(icon("Icon", icon_picture, icon_size, (icon_x, 6)))
        caption_pos = (icon_size / 2 + 10, 6)
        caption_box = (size[0] - icon_size - 70, size[1] - 30)
    if caption is not None:
        children.append(text_node("Label", caption, caption_size, caption_box, caption_pos, caption_color))
    return node(name, [rect(size, pos, anchor), image(picture), {"type": "Button"}], children)


def round_button(name, picture, size, pos, anchor=(0.5, 0.5)):
    return node(name, [rect((size, size), pos, anchor), image(picture), {"type": "Button"}])


def close_button():
    # Half over the panel's top-right corner, where a thumb expects it.
    return round_button("CloseButton", "close", 130, (-30, -30), anchor=(1, 1))


def header(title, picture="panel_header", width=600):
    return node("Header", [rect((width, 150), (0, 0), anchor=(0.5, 1)), image(picture, catches=False)],
                [text_node("Title", title, 84, (width - 60, 120), (0, 8))])


def coin_box(pos):
    return node("CoinBox", [rect((520, 140), pos), image("bar_back", catches=False)],
                [icon("Icon", "coin", 130, (-200, 0)),
                 text_node("CoinNumText", "0", 88, (340, 120), (50, 4))])


def panel(size, pos, children):
    if size[0] > PANEL_WIDTH_LIMIT:
        raise ValueError(f"a panel {size[0]} units wide does not fit the narrowest phones")
    return node("Panel", [rect(size, pos), image("panel")], children)


def screen(name, controller, panel_node, extra=None, shade=SHADE):
    """A screen over a dimmed game: the shade catches every press, so nothing behind the popup
    can be tapped by mistake."""
    return {"name": name,
            "components": [stretch(), image(color=shade), controller],
            "children": [panel_node] + (extra or [])}


def ref(path):
    return {"ref": path}


def win():
    stars = node("Stars", [rect((600, 240), (0, 300))],
                 [icon("Left", "star", 170, (-190, -20)), icon("Middle", "star", 230, (0, 10)),
                  icon("Right", "star", 170, (190, -20))])
    body = panel((860, 1060), (0, 40), [
        header("You win!"),
        stars,
        text_node("Earned", "Coins earned", 52, (600, 70), (0, 150), INK),
        coin_box((0, 50)),
        button("X2Button", "button_orange", (660, 180), (0, -170), "Claim x2", 72, "video"),
        button("NextButton", "button_green", (480, 150), (0, -380), "Next", 68),
    ])
    controller = {"type": "WinController", "UILayer": "Popup",
                  "X2Button": ref("Win/Panel/X2Button"), "NextButton": ref("Win/Panel/NextButton"),
                  "CoinNumText": ref("Win/Panel/CoinBox/CoinNumText"), "matchPlayedKey": "MatchPlayed"}
    return screen("Win", controller, body)


def lose():
    stars = node("Stars", [rect((600, 240), (0, 300))],
                 [icon("Left", "star_empty", 170, (-190, -20)), icon("Middle", "star_empty", 230, (0, 10)),
                  icon("Right", "star_empty", 170, (190, -20))])
    body = panel((860, 1060), (0, 40), [
        header("You lose", "button_blue"),
        stars,
        text_node("Earned", "Coins found", 52, (600, 70), (0, 150), INK),
        coin_box((0, 50)),
        button("GetCoinButton", "button_orange", (660, 180), (0, -170), "Collect", 72, "video"),
        button("ReplayButton", "button_blue", (480, 150), (0, -380), "Try again", 64),
    ])
    controller = {"type": "LoseController", "UILayer": "Popup",
                  "ReplayButton": ref("Lose/Panel/ReplayButton"),
                  "GetCoinButton": ref("Lose/Panel/GetCoinButton"),
                  "CoinNumText": ref("Lose/Panel/CoinBox/CoinNumText")}
    return screen("Lose", controller, body)


def rate():
    stars = node("Stars", [rect((700, 140), (0, 40))],
                 [icon(f"Star{i}", "star", 120, (-260 + 130 * i, 0)) for i in range(5)])
    body = panel((820, 820), (0, 0), [
        header("Rate us"),
        text_node("Question", "Enjoying the game?", 60, (720, 90), (0, 220), INK),
        text_node("Ask", "Tell us with five stars!", 46, (720, 70), (0, 140), INK),
        stars,
        button("RateButton", "button_green", (520, 160), (0, -150), "Rate", 68, "star"),
        button("LaterButton", "button_grey", (400, 120), (0, -310), "Later", 56, caption_color=MUTED_INK),
        close_button(),
    ])
    controller = {"type": "RateController", "UILayer": "Top",
                  "closeButton": ref("Rate/Panel/CloseButton"), "rateButton": ref("Rate/Panel/RateButton"),
                  "laterButton": ref("Rate/Panel/LaterButton")}
    return screen("Rate", controller, body, shade=SHADE_OVER_SCREEN)


def switch_back(name, pos):
    """The chunky tile under a switch's picture, so the switch reads as a button; the picture
    on top takes the taps."""
    return node(name, [rect((240, 240), pos), image("button_blue", catches=False)])


def setting():
    body = panel((820, 780), (0, 0), [
        header("Settings"),
        switch_back("SoundBack", (-170, 140)),
        round_button("SoundButton", "sound_on", 180, (-170, 146)),
        text_node("SoundLabel", "Sound", 54, (300, 70), (-170, -35), INK),
        switch_back("MusicBack", (170, 140)),
        round_button("MusicButton", "music_on", 180, (170, 146)),
        text_node("MusicLabel", "Music", 54, (300, 70), (170, -35), INK),
        button("RateButton", "button_green", (540, 160), (0, -210), "Rate us", 66, "star"),
        close_button(),
    ])
    controller = {"type": "SettingController", "UILayer": "Popup",
                  "Anim": ref("Setting"), "CloseButton": ref("Setting/Panel/CloseButton"),
                  "RateButton": ref("Setting/Panel/RateButton"), "SoundButton": ref("Setting/Panel/SoundButton"),
                  "MusicButton": ref("Setting/Panel/MusicButton"),
                  "SoundButtonSprites": [pic("sound_off"), pic("sound_on")],
                  "MusicButtonSprites": [pic("music_off"), pic("music_on")]}
    anim = {"type": "PopupAnimation", "target": ref("Setting/Panel"), "scaleFactor": 1}
    value = screen("Setting", controller, body)
    value["components"].append(anim)
    return value


def tab(name, picture, caption, pos, marker):
    """A page button with its marker: the marker is the dimmed look the button wears while its
    page is not the one shown."""
    cover = node(marker, [stretch(), image("button_grey", catches=False)],
                 [text_node("Label", caption, 60, (300, 100), (0, 6), MUTED_INK)])
    return node(name, [rect((370, 130), pos), image(picture), {"type": "Button"}],
                [text_node("Label", caption, 60, (300, 100), (0, 6)), cover])


# Slots per row and their cell in the shop's grid.
SHOP_COLUMNS = 3
SLOT_SIZE = (236, 290)
SLOT_SPACING = (24, 24)


def page(name, active):
    grid = node("Grid", [stretch(), {"type": "GridLayout", "cellSize": list(SLOT_SIZE),
                                     "spacing": list(SLOT_SPACING), "columns": SHOP_COLUMNS}])
    return node(name, [rect((780, 920), (0, -115))], [node("View", [stretch()], [grid])], active)


def skin():
    body = panel((860, 1300), (0, -20), [
        header("Skins"),
        tab("SeekerButton", "button_pink", "Seeker", (-195, 470), "SeekerCurTab"),
        tab("HiderButton", "button_blue", "Hider", (195, 470), "HiderCurTab"),
        page("SeekerTab", False),
        page("HiderTab", True),
        close_button(),
    ])
    controller = {"type": "SkinShopController", "UILayer": "Popup", "Anim": ref("Skin"),
                  "CloseButton": ref("Skin/Panel/CloseButton"), "SeekerButton": ref("Skin/Panel/SeekerButton"),
                  "HiderButton": ref("Skin/Panel/HiderButton"), "SeekerTab": ref("Skin/Panel/SeekerTab"),
                  "HiderTab": ref("Skin/Panel/HiderTab"),
                  "SeekerCurTab": ref("Skin/Panel/SeekerButton/SeekerCurTab"),
                  "HiderCurTab": ref("Skin/Panel/HiderButton/HiderCurTab"),
                  "SkinButtonPrefab": "UI/Parts/SkinSlot"}
    anim = {"type": "PopupAnimation", "target": ref("Skin/Panel"), "scaleFactor": 1}
    value = screen("Skin", controller, body)
    value["components"].append(anim)
    return value


def price_tag(name, picture, icon_picture, text_name, text, active=True):
    return node(name, [stretch()], [
        node("Tag", [rect((204, 78), (0, -98)), image(picture, catches=False)],
             [icon("Icon", icon_picture, 52, (-62, 4)), text_node(text_name, text, 44, (120, 60), (26, 4))]),
    ], active)


def skin_slot():
    width, height = SLOT_SIZE
    selected = node("SelectedGroup", [stretch()], [
        node("Frame", [stretch(-8), image("button_green", catches=False)]),
        icon("Tick", "tick", 76, (width / 2 - 30, height / 2 - 30)),
    ], active=False)
    unlocked = node("UnlockedGroup", [stretch()], [
        text_node("Label", "Owned", 36, (200, 50), (0, -104), INK),
    ], active=False)
    locked = node("LockGroup", [stretch()], [
        node("Dim", [stretch(10), {**image("shade", catches=False), "color": [1, 1, 1, 0.6]}]),
        icon("Lock", "lock", 70, (-width / 2 + 38, height / 2 - 38)),
        price_tag("VideoUnlockGroup", "button_orange", "video", "VideoPriceText", "0/1"),
        price_tag("CoinUnlockGroup", "button_green", "coin", "CoinPriceText", "0"),
        node("ComingSoonGroup", [stretch()], [
            node("Tag", [rect((204, 78), (0, -98)), image("button_grey", catches=False)],
                 [text_node("Label", "Soon", 44, (180, 60), (0, 4))]),
        ]),
    ])
    controller = {"type": "SkinShopButtonController", "Button": ref("SkinSlot"),
                  "SkinIcon": ref("SkinSlot/SkinIcon"), "UnlockedGroup": ref("SkinSlot/UnlockedGroup"),
                  "SelectedGroup": ref("SkinSlot/SelectedGroup"), "LockGroup": ref("SkinSlot/LockGroup"),
                  "VideoUnlockGroup": ref("SkinSlot/LockGroup/VideoUnlockGroup"),
                  "CoinUnlockGroup": ref("SkinSlot/LockGroup/CoinUnlockGroup"),
                  "ComingSoonGroup": ref("SkinSlot/LockGroup/ComingSoonGroup"),
                  "VideoPriceText": ref("SkinSlot/LockGroup/VideoUnlockGroup/Tag/VideoPriceText"),
                  "CoinPriceText": ref("SkinSlot/LockGroup/CoinUnlockGroup/Tag/CoinPriceText")}
    return {"name": "SkinSlot",
            "components": [rect(SLOT_SIZE), image("panel"), {"type": "Button"}, controller],
            "children": [selected, node("SkinIcon", [rect((190, 190), (0, 22)), image(catches=False)]),
                         unlocked, locked]}


FILES = {
    "Win.json": win,
    "Lose.json": lose,
    "Rate.json": rate,
    "Setting.json": setting,
    "Skin.json": skin,
    os.path.join("Parts", "SkinSlot.json"): skin_slot,
}


def write_templates(files):
    """Builds every template of `files` (a file name under FOLDER and the function that makes
    it), then writes them all, so a template that fails to build leaves no file half-done."""
    made = {name: make() for name, make in files.items()}
    for name, value in made.items():
        path = os.path.join(FOLDER, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(json.dumps(value, indent=2) + "\n")


def main():
    write_templates(FILES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
