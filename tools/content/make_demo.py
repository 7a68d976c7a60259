#!/usr/bin/env python3
"""Writes the demo level's content: its scene, character template, materials and pictures (its
click sound comes from make_sounds.py). Run from anywhere; it writes under the repository's
content/ folder.

    python3 tools/content/make_demo.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_rules import HIDER_LAYER, SEEKER_LAYER  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

LEVEL_HALF = 7.0


def write(path, text_or_bytes):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    mode = "wb" if isinstance(text_or_bytes, bytes) else "w"
    with open(full, mode) as out:
        out.write(text_or_bytes)


def write_json(path, value):
    write(path, json.dumps(value, indent=2) + "\n")


def png(width, height, pixel):
    """A PNG of RGBA pixels, pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def circle(size):
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 1

    def pixel(x, y):
        distance = math.hypot(x - centre, y - centre)
        alpha = max(0.0, min(1.0, radius - distance + 0.5))
        return (255, 255, 255, int(alpha * 255))

    return png(size, size, pixel)


def rounded(size, corner):
    def pixel(x, y):
        cx = min(max(x, corner), size - 1 - corner)
        cy = min(max(y, corner), size - 1 - corner)
        distance = math.hypot(x - cx, y - cy)
        alpha = max(0.0, min(1.0, corner - distance + 0.5))
        return (255, 255, 255, int(alpha * 255))

    return png(size, size, pixel)


def material(name, color, lit=True, transparent=False):
    write_json(f"materials/demo/{name}.json", {"color": color, "lit": lit, "transparent": transparent})
    return f"materials/demo/{name}.json"


def renderer(mesh, material_path):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material_path]}


def solid_box(name, position, scale, material_path, walkable=False):
    return {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [
            renderer("mesh:box", material_path),
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "NavSurface", "kind": "Walkable" if walkable else "Obstacle", "size": [1, 1, 1]},
        ],
    }


def eye(name, x):
    return {
        "name": name,
        "position": [x, 1.22, 0.3],
        "scale": [0.2, 0.2, 0.2],
        "components": [renderer("mesh:sphere", "materials/demo/White.json")],
        "children": [
            {
                "name": "Pupil",
                "position": [0, 0, 0.38],
                "scale": [0.5, 0.5, 0.5],
                "components": [renderer("mesh:sphere", "materials/demo/Black.json")],
            }
        ],
    }


def character_template():
    return {
        "name": "Character",
        "layer": HIDER_LAYER,
        "components": [
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "BlobShadow", "radius": 0.55, "opacity": 0.45},
        ],
        "children": [
            {
                "name": "Body",
                "position": [0, 0.8, 0],
                "scale": [0.8, 0.8, 0.8],
                "components": [renderer("mesh:capsule", "materials/demo/White.json")],
            },
            eye("EyeLeft", -0.15),
            eye("EyeRight", 0.15),
        ],
    }


def wanderer(name, position, colour, extra_children=()):
    return {
        "name": name,
        "template": "demo/Character",
        "position": position,
        "components": [
            {"type": "NavAgent", "speed": 2.2, "acceleration": 8, "angularSpeed": 360, "radius": 0.4, "height": 1.6},
            {"type": "DemoWanderer", "restSeconds": 0.8},
            {"type": "DemoTint", "material": colour},
        ],
        "children": list(extra_children),
    }


def rect(anchor_min, anchor_max, pivot, position, size):
    return {
        "type": "UiRect",
        "anchorMin": anchor_min,
        "anchorMax": anchor_max,
        "pivot": pivot,
        "anchoredPosition": position,
        "sizeDelta": size,
    }


def overlay():
    return {
        "name": "Overlay",
        "components": [
            {"type": "Canvas", "drawMode": "ScreenOverlay", "scaling": "FitReference", "referenceSize": [540, 960],
             "heightWeight": 0.5},
            {"type": "UiRect"},
            {"type": "AudioSource"},
            {"type": "DemoOverlay", "button": {"ref": "Overlay/ClickButton"}, "fillBar": {"ref": "Overlay/Bar/Fill"},
             "label": {"ref": "Overlay/Title"}, "sound": {"ref": "Overlay"}, "click": "sounds/click.wav"},
        ],
        "children": [
            {
                "name": "StickArea",
                "components": [
                    rect([0, 0], [1, 0.36], [0.5, 0.5], [0, 0], [0, 0]),
                    {"type": "Image", "color": [1, 1, 1, 0]},
                    {"type": "FloatingJoystick", "background": {"ref": "Overlay/StickArea/Background"},
                     "handle": {"ref": "Overlay/StickArea/Background/Handle"}, "handleRange": 1},
                ],
                "children": [
                    {
                        "name": "Background",
                        "components": [
                            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [170, 170]),
                            {"type": "Image", "picture": "pictures/circle.png", "color": [0.1, 0.1, 0.15, 0.45],
                             "raycastTarget": False},
                        ],
                        "children": [
                            {
                                "name": "Handle",
                                "components": [
                                    rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [80, 80]),
                                    {"type": "Image", "picture": "pictures/circle.png",
                                     "color": [1, 1, 1, 0.85], "raycastTarget": False},
                                ],
                            }
                        ],
                    }
                ],
            },
            {
                "name": "Title",
                "components": [
                    rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -24], [500, 60]),
                    {"type": "TextLabel", "text": "Lantern demo", "fontSize": 40, "alignment": "Center",
                     "color": [1, 1, 1, 1]},
                ],
            },
            {
                "name": "Bar",
                "components": [
                    rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -96], [360, 28]),
                    {"type": "Image", "picture": "pictures/rounded.json", "color": [0.08, 0.08, 0.12, 0.8]},
                ],
                "children": [
                    {
                        "name": "Fill",
                        "components": [
                            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]),
                            {"type": "Image", "color": [0.98, 0.76, 0.2, 1], "fillMethod": "Horizontal",
                             "fillAmount": 0.5},
                        ],
                    }
                ],
            },
            {
                "name": "ClickButton",
                "components": [
                    rect([1, 0], [1, 0], [1, 0], [-24, 24], [200, 80]),
                    {"type": "Image", "picture": "pictures/rounded.json", "color": [0.95, 0.45, 0.2, 1]},
                    {"type": "Button"},
                ],
                "children": [
                    {
                        "name": "Caption",
                        "components": [
                            rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                            {"type": "TextLabel", "text": "Click me", "fontSize": 30, "alignment": "Center",
                             "color": [1, 1, 1, 1], "raycastTarget": False},
                        ],
                    }
                ],
            },
        ],
    }


def demo_scene():
    ground = material("Ground", [0.55, 0.78, 0.45, 1])
    wall = material("Wall", [0.85, 0.82, 0.74, 1])
    crate = material("Crate", [0.72, 0.52, 0.34, 1])
    gold = material("Gold", [1.0, 0.82, 0.2, 1])
    colours = [material(name, colour) for name, colour in [
        ("Red", [0.92, 0.3, 0.3, 1]), ("Blue", [0.3, 0.5, 0.95, 1]), ("Green", [0.35, 0.8, 0.4, 1]),
        ("Yellow", [0.98, 0.85, 0.3, 1]), ("Purple", [0.62, 0.38, 0.88, 1]), ("Orange", [0.98, 0.6, 0.25, 1])]]
    material("White", [1, 1, 1, 1])
    material("Black", [0.05, 0.05, 0.08, 1], lit=False)

    half = LEVEL_HALF
    level = [
        solid_box("Ground", [0, -0.1, 0], [2 * half, 0.2, 2 * half], ground, walkable=True),
        solid_box("WallNorth", [0, 0.75, half + 0.25], [2 * half + 1, 1.5, 0.5], wall),
        solid_box("WallSouth", [0, 0.75, -half - 0.25], [2 * half + 1, 1.5, 0.5], wall),
        solid_box("WallEast", [half + 0.25, 0.75, 0], [0.5, 1.5, 2 * half], wall),
        solid_box("WallWest", [-half - 0.25, 0.75, 0], [0.5, 1.5, 2 * half], wall),
    ]
    for i, (x, z, size) in enumerate([(-3.5, 3, 1.4), (3, 3.5, 1.2), (-2, -2.5, 1.2), (4, -3, 1.6), (0.5, 0.8, 1.0),
                                       (-5, -5, 1.0), (5.2, 0.5, 1.0), (-5.2, 0.2, 1.2)]):
        level.append(solid_box(f"Crate{i + 1}", [x, size / 2, z], [size, size, size], crate))

    sweep_light = {
        "name": "Cone",
        "position": [0, 1.05, 0.35],
        "layer": SEEKER_LAYER,
        "components": [
            {"type": "DemoSweeper", "sweepAngle": 55, "sweepSpeed": 40, "rayNumber": 5, "mask": [0, HIDER_LAYER]},
        ],
        "children": [
            {
                "name": "Light",
                "position": [0, 1.6, 0],
                "rotation": [38, 0, 0],
                "components": [{"type": "SpotLight", "spotAngle": 55, "range": 9, "intensity": 3.0,
                                "color": [1, 0.95, 0.7, 1]}],
            }
        ],
    }
    characters = [
        wanderer("Wanderer1", [-4, 0, -4], colours[0]),
        wanderer("Wanderer2", [4, 0, -5], colours[1]),
        wanderer("Wanderer3", [-5, 0, 5], colours[2]),
        wanderer("Wanderer4", [5, 0, 5], colours[3]),
        wanderer("Seeker", [0, 0, -1.5], colours[4], [sweep_light]),
    ]
    characters[4]["layer"] = SEEKER_LAYER
    player = {
        "name": "Player",
        "template": "demo/Character",
        "tag": "Player",
        "position": [0, 0, -5],
        "components": [
            {"type": "Body", "useGravity": False, "locks": ["PositionY", "RotationX", "RotationY", "RotationZ"]},
            {"type": "DemoStickMover", "joystick": {"ref": "Overlay/StickArea"}, "speed": 4},
            {"type": "DemoTint", "material": colours[5]},
        ],
    }
    coin = {
        "name": "Coin",
        "position": [2, 0.9, -1],
        "components": [{"type": "DemoSpinner", "period": 1.6}, {"type": "BlobShadow", "radius": 0.35, "opacity": 0.35}],
        "children": [
            {"name": "Face", "rotation": [90, 0, 0], "scale": [0.7, 0.12, 0.7],
             "components": [renderer("mesh:cylinder", gold)]}
        ],
    }
    scene = {
        "settings": {"name": "Demo"},
        "objects": [
            {"name": "Navigation", "components": [{"type": "NavSettings", "agentRadius": 0.4, "agentHeight": 1.6}]},
            {"name": "Sun", "rotation": [55, -35, 0],
             "components": [{"type": "DirectionalLight", "intensity": 0.9, "color": [1, 0.97, 0.9, 1]}]},
            {"name": "MainCamera", "position": [0, 17, -13], "rotation": [52, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 55, "nearPlane": 0.3, "farPlane": 100}]},
            {"name": "OverheadView", "position": [0, 17, -13], "rotation": [52, 0, 0],
             "components": [{"type": "VirtualCamera", "priority": 10}]},
            {"name": "Level", "children": level},
            *characters,
            player,
            coin,
            overlay(),
        ],
    }
    write_json("scenes/Demo.json", scene)


def main():
    write("pictures/circle.png", circle(64))
    write("pictures/rounded.png", rounded(48, 14))
    write_json("pictures/rounded.json", {"image": "rounded.png", "border": [16, 16, 16, 16]})
    write_json("demo/Character.json", character_template())
    demo_scene()


if __name__ == "__main__":
    main()
