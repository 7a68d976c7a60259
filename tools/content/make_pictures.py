#!/usr/bin/env python3
"""Writes the interface pictures under content/pictures/ui/: an SVG source for each, the PNG
rendered from it, and for the pictures that stretch (buttons, panels, the loading bar) a
description with the nine-part border that keeps their corners sharp:

    python3 tools/content/make_pictures.py

Rendering uses rsvg-convert (Debian package librsvg2-bin, installed by tools/setup.sh). The
style: thick warm outlines, rounded corners, a darker lip under buttons, a small fixed palette.
"""
import json
import math
import os
import subprocess
import sys

# LANTERN_CONTENT_OUT writes elsewhere, so a test can compare a fresh run with the committed files.
ROOT = os.environ.get("LANTERN_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                             "content")
FOLDER = os.path.join(ROOT, "pictures", "ui")
ICON = 128

INK = "#5b3a29"
CREAM = "#fff4e0"
WHITE = "#ffffff"
GOLD, GOLD_DARK = "#ffc83d", "#e89b1e"
COLOURS = {
    "green": ("#5cc86b", "#3e9e50"),
    "orange": ("#ff9a3c", "#e0761f"),
    "blue": ("#4da3ff", "#2f7ad6"),
    "pink": ("#ff7ba0", "#d9587d"),
    "grey": ("#c9c2b8", "#9c948a"),
}
RED = "#f0524f"
TEAL, TEAL_DARK = "#4fd1c5", "#2a9d92"


def stroke(width=6):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


STROKE = stroke()


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def points(values):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in values)


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    result = []
    for i in range(2 * count):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / count)
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


def gear_points(cx, cy, outer, inner, teeth=8):
    result = []
    step = 360 / teeth
    for i in range(teeth):
        base = i * step
        for offset, radius in [(-0.3, inner), (-0.18, outer), (0.18, outer), (0.3, inner)]:
            angle = math.radians(base + offset * step)
            result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


def speaker():
    return f'<polygon points="20,50 42,50 66,28 66,100 42,78 20,78" fill="{WHITE}" {STROKE}/>'


def notes():
    return (f'<path d="M50,88 V34 L100,24 V78" fill="none" {stroke(10)}/>'
            f'<ellipse cx="40" cy="90" rx="14" ry="11" fill="{WHITE}" {STROKE}/>'
            f'<ellipse cx="90" cy="80" rx="14" ry="11" fill="{WHITE}" {STROKE}/>')


def slash():
    return (f'<line x1="22" y1="22" x2="106" y2="106" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<line x1="22" y1="22" x2="106" y2="106" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>')


ICONS = {
    "coin": f'<circle cx="64" cy="64" r="52" fill="{GOLD}" {STROKE}/>'
            f'<circle cx="64" cy="64" r="34" fill="none" stroke="{GOLD_DARK}" stroke-width="8"/>'
            f'<ellipse cx="50" cy="46" rx="10" ry="14" fill="{WHITE}" opacity="0.6"/>',
    "bigcoin": f'<polygon points="64,14 108,48 64,114 20,48" fill="{TEAL}" {STROKE}/>'
               f'<polygon points="64,14 84,48 64,114 44,48" fill="{TEAL_DARK}" opacity="0.5"/>'
               f'<line x1="20" y1="48" x2="108" y2="48" {stroke(4)}/>'
               f'<polygon points="46,24 56,20 50,40 38,42" fill="{WHITE}" opacity="0.7"/>',
    "settings": f'<polygon points="{points(gear_points(64, 64, 56, 42))}" fill="{COLOURS["grey"][0]}" {STROKE}/>'
                f'<circle cx="64" cy="64" r="16" fill="{CREAM}" {STROKE}/>',
    "sound_on": speaker() + f'<path d="M80,46 Q92,64 80,82" fill="none" {stroke(8)}/>'
                            f'<path d="M92,34 Q112,64 92,94" fill="none" {stroke(8)}/>',
    "sound_off": speaker() + slash(),
    "music_on": notes(),
    "music_off": notes() + slash(),
    "video": f'<rect x="14" y="30" width="100" height="68" rx="18" fill="{COLOURS["pink"][0]}" {STROKE}/>'
             f'<polygon points="54,46 84,64 54,82" fill="{WHITE}" {stroke(5)}/>',
    "lock": f'<path d="M40,58 V42 a24,24 0 0 1 48,0 V58" fill="none" {stroke(12)}/>'
            f'<path d="M40,58 V42 a24,24 0 0 1 48,0 V58" fill="none" stroke="{COLOURS["grey"][0]}" stroke-width="4"/>'
            f'<rect x="26" y="56" width="76" height="58" rx="14" fill="{GOLD}" {STROKE}/>'
            f'<circle cx="64" cy="80" r="8" fill="{INK}"/><rect x="60" y="82" width="8" height="18" rx="4" fill="{INK}"/>',
    "tick": f'<circle cx="64" cy="64" r="52" fill="{COLOURS["green"][0]}" {STROKE}/>'
            f'<polyline points="38,66 56,84 92,46" fill="none" stroke="{WHITE}" stroke-width="14" '
            f'stroke-linecap="round" stroke-linejoin="round"/>',
    "close": f'<circle cx="64" cy="64" r="52" fill="{RED}" {STROKE}/>'
             f'<path d="M44,44 L84,84 M84,44 L44,84" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>',
    "arrow_left": f'<polygon points="16,64 60,22 60,46 110,46 110,82 60,82 60,106" fill="{WHITE}" {STROKE}/>',
    "arrow_right": f'<polygon points="112,64 68,22 68,46 18,46 18,82 68,82 68,106" fill="{WHITE}" {STROKE}/>',
    "star": f'<polygon points="{points(star_points(64, 68, 56, 26))}" fill="{GOLD}" {STROKE}/>',
    "star_empty": f'<polygon points="{points(star_points(64, 68, 56, 26))}" fill="{COLOURS["grey"][0]}" {STROKE}/>',
    "shop": f'<path d="M46,50 V36 a18,18 0 0 1 36,0 V50" fill="none" {stroke(8)}/>'
            f'<path d="M24,46 H104 L96,112 H32 Z" fill="{COLOURS["orange"][0]}" {STROKE}/>'
            f'<circle cx="46" cy="62" r="5" fill="{INK}"/><circle cx="82" cy="62" r="5" fill="{INK}"/>',
    "level_badge": f'<polygon points="34,86 22,118 44,108 56,124 62,92" fill="{COLOURS["blue"][1]}" {STROKE}/>'
                   f'<polygon points="94,86 106,118 84,108 72,124 66,92" fill="{COLOURS["blue"][1]}" {STROKE}/>'
                   f'<circle cx="64" cy="58" r="48" fill="{COLOURS["blue"][0]}" {STROKE}/>'
                   f'<circle cx="64" cy="58" r="34" fill="none" stroke="{WHITE}" stroke-width="5" opacity="0.7"/>',
    # A free place among the catches a seeker needs, a caught one, and a free one beyond those.
    "caught_empty": f'<circle cx="64" cy="64" r="46" fill="{CREAM}" {STROKE}/>',
    "caught_extra": f'<circle cx="64" cy="64" r="44" fill="{CREAM}" opacity="0.55" stroke="{INK}" stroke-width="6" '
                    f'stroke-dasharray="14 10"/>',
    "caught_filled": f'<circle cx="64" cy="64" r="46" fill="{RED}" {STROKE}/>'
                     f'<path d="M48,28 V100 M64,20 V108 M80,28 V100" stroke="{INK}" stroke-width="6" '
                     f'stroke-linecap="round"/>',
    # A pointing hand for the hint to drag: the index finger up at the left, the other three
    # folded over the palm, and rings where it touches.
    "hand": f'<circle cx="44" cy="24" r="14" fill="none" stroke="{WHITE}" stroke-width="5" opacity="0.8"/>'
            f'<rect x="34" y="20" width="22" height="62" rx="11" fill="{WHITE}" {STROKE}/>'
            f'<rect x="32" y="62" width="70" height="56" rx="22" fill="{WHITE}" {STROKE}/>'
            f'<rect x="54" y="54" width="18" height="26" rx="9" fill="{WHITE}" {STROKE}/>'
            f'<rect x="70" y="56" width="17" height="24" rx="8.5" fill="{WHITE}" {STROKE}/>'
            f'<rect x="85" y="60" width="16" height="22" rx="8" fill="{WHITE}" {STROKE}/>',
    # A dim disc inside a white rim with a dark edge, so the stick reads on pale floors and on grass.
    "joystick_base": f'<circle cx="64" cy="64" r="58" fill="{INK}" opacity="0.3"/>'
                     f'<circle cx="64" cy="64" r="58" fill="none" stroke="{WHITE}" stroke-width="6" opacity="0.95"/>'
                     f'<circle cx="64" cy="64" r="61.5" fill="none" stroke="{INK}" stroke-width="2" opacity="0.6"/>',
    "joystick_handle": f'<circle cx="64" cy="70" r="44" fill="{COLOURS["grey"][1]}" {STROKE}/>'
                       f'<circle cx="64" cy="62" r="44" fill="{WHITE}" {STROKE}/>',
}


def button(colour):
    face, lip = COLOURS[colour]
    return (f'<rect x="3" y="3" width="114" height="94" rx="28" fill="{lip}" {STROKE}/>'
            f'<rect x="3" y="3" width="114" height="84" rx="28" fill="{face}" {STROKE}/>'
            f'<rect x="20" y="12" width="80" height="14" rx="7" fill="{WHITE}" opacity="0.35"/>')


# name -> (width, height, body, nine-part border [left, bottom, right, top] in px)
STRETCHED = {f"button_{colour}": (120, 100, button(colour), [36, 40, 36, 34]) for colour in COLOURS}
STRETCHED.update({
    "panel": (160, 160, f'<rect x="3" y="3" width="154" height="154" rx="40" fill="{CREAM}" {STROKE}/>'
                        f'<rect x="16" y="16" width="128" height="128" rx="28" fill="{WHITE}" opacity="0.5"/>',
              [48, 48, 48, 48]),
    "panel_header": (160, 80, f'<rect x="3" y="3" width="154" height="74" rx="26" fill="{COLOURS["orange"][0]}" '
                              f'{STROKE}/><rect x="18" y="12" width="124" height="12" rx="6" fill="{WHITE}" '
                              f'opacity="0.35"/>', [34, 34, 34, 34]),
    "shade": (64, 64, '<rect x="0" y="0" width="64" height="64" rx="20" fill="#2b1d14" opacity="0.55"/>',
              [24, 24, 24, 24]),
    "bar_back": (96, 48, f'<rect x="3" y="3" width="90" height="42" rx="21" fill="#3b2a20" opacity="0.8" {STROKE}/>',
                 [26, 22, 26, 22]),
    "bar_fill": (96, 48, f'<rect x="3" y="3" width="90" height="42" rx="21" fill="{GOLD}"/>'
                         f'<rect x="14" y="9" width="68" height="10" rx="5" fill="{WHITE}" opacity="0.5"/>',
                 [26, 22, 26, 22]),
})


def render(name, width, height, body):
    source = os.path.join(FOLDER, f"{name}.svg")
    with open(source, "w") as out:
        out.write(svg(width, height, body))
    subprocess.run(["rsvg-convert", "--format", "png", "--width", str(width), "--height", str(height), "--output",
                    os.path.join(FOLDER, f"{name}.png"), source], check=True)


def main():
    try:
        subprocess.run(["rsvg-convert", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        print("make_pictures: rsvg-convert is missing; run tools/setup.sh (package librsvg2-bin)", file=sys.stderr)
        return 1
    os.makedirs(FOLDER, exist_ok=True)
    for name, body in ICONS.items():
        render(name, ICON, ICON, body)
    for name, (width, height, body, border) in STRETCHED.items():
        left, bottom, right, top = border
        if left + right >= width or bottom + top > height:
            print(f"make_pictures: {name}: border {border} leaves no middle to stretch", file=sys.stderr)
            return 1
        render(name, width, height, body)
        with open(os.path.join(FOLDER, f"{name}.json"), "w") as out:
            out.write(json.dumps({"image": f"{name}.png", "border": border}) + "\n")
    print(f"make_pictures: {len(ICONS)} icons and {len(STRETCHED)} stretched pictures in pictures/ui/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
