#!/usr/bin/env python3
"""Writes the content kit's 3D half: the two character bodies with their animation states, the
cage, the vision cone, the character's bursts, the skins with their shop icons, and the props and
pickups with their bursts. Run from anywhere; it writes under the repository's content/ folder.

    python3 tools/content/make_kit.py

Everything is built from the renderer's shapes, in metres (a character is about 1 m tall and
0.6 m wide), in one soft, bright, toy-like palette.

Physics set-up (what lets characters touch):
  - A character's own object carries the role layer (hider 6, seeker 7), a solid capsule
    (0.3 m radius, 1 m tall, lifted 0.12 m off the floor) that walls stop and cone rays hit, a
    slightly larger trigger sphere (0.45 m) and a body without gravity, locked upright
    (kinematic on a computer character, whose path-finding agent owns its position). The
    trigger sits on the character's own object, so the touch is reported to the character's own components, and it is bigger than the
    capsule, so two characters touch before their capsules meet. A character never touches its
    own trigger (the world skips colliders of one body).
  - Every layer collides with every other by default, so hider-hider and hider-seeker touches
    arrive; the rules decide by the other object's layer.
  - A cage is only drawn: it has no collider, so touching a caged character is touching the
    character's own trigger.
  - Props and pickups keep their trigger volumes on the prop layer 8, which the vision cone's
    mask leaves out (mask = layers 0 and 6: walls, obstacles and hiders), so a coin never shields
    a hider from a ray. Door leaves are trigger boxes on layer 0: they block sight while closed and
    never pin a character as they swing.
"""
import json
import math
import os
import struct
import sys
import zlib

# LANTERN_CONTENT_OUT writes elsewhere, so a test can compare a fresh run with the committed files.
ROOT = os.environ.get("LANTERN_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                             "content")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_rules import HIDER_LAYER, SEEKER_LAYER  # noqa: E402

PROP_LAYER = 8
CONE_MASK = [0, HIDER_LAYER]
# The cone's fan has 2N - 1 rays: 11 over the cone, 5 degrees apart over 60 and under 4 over 45,
# so at the cones' reach of under 3 m two rays are less than 0.3 m apart and no 0.6 m wide hider
# slips between them.
CONE_RAYS = 6
# [Units: m] how far a character's capsule and trigger float above the floor. A character never
# rests on the floor (no gravity, its height held), so its volumes stay clear of it and the
# physics makes no floor contact for it at every step; every pickup and pond reaches higher.
COLLIDER_LIFT = 0.12
# Walking speed of the computer characters, in metres per second.
AGENT_SPEED = 3.5
# [Units: m/s] the player's running speed, in either role; no bonus when seeking. The seeker
# only has to touch a hider with its cone, while the computer hiders wander without looking
# out for it, so a seeker as fast as the hiders wins nearly every match; these and the cones
# below were set by batch simulation, so that each side of each level wins about half.
PLAYER_SPEED = 4
PLAYER_SEEKER_BONUS = 0
ENEMY_SEEKER_BONUS = 0
# [Units: degrees, m] the cones' opening and reach; each map sets its own reach (make_maps.py).
PLAYER_CONE_ANGLE = 45
ENEMY_CONE_ANGLE = 60
CONE_RANGE = 2.4

# The shop shows a grid of this many slots per role; a shorter list would leave holes.
SHOP_POSITIONS = 8
STATES = ["Idle", "Run", "Seek", "Win 1", "Win 2", "Win 3", "Win 4", "Lose 1", "Lose 2"]
SOUNDS = ["coin", "speed", "door", "paint", "portal", "catch", "click", "footsteps", "win", "lose"]

HIDER_SKINS = [
    ("Sunny", "#ffc93c"), ("Tangerine", "#ff8a3d"), ("Coral", "#ff6b6b"), ("Bubblegum", "#ff8fc8"),
    ("Mint", "#4fd1a0"), ("Sky", "#5ab8ff"), ("Lilac", "#a98bff"), ("Snow", "#f4f1ea"),
]
SEEKER_SKINS = [
    ("Plum", "#8a3fa0"), ("Midnight", "#3d52a0"), ("Moss", "#3f7a4a"), ("Ember", "#b43a3a"),
    ("Slate", "#5a6070"), ("Lagoon", "#24808a"), ("Cocoa", "#7e5236"), ("Grape", "#6046a0"),
]
PORTAL_COLOURS = [("Blue", "#4aa8ff"), ("Pink", "#ff7ac3"), ("Green", "#58d47a")]


class KitError(Exception):
    pass


# ---------------------------------------------------------------- files

# Files are gathered here and written only once every check has passed, so a refused kit
# leaves the committed content as it was.
pending = {}


def write(path, data):
    pending[path] = data


def flush():
    for path, data in pending.items():
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        mode = "wb" if isinstance(data, bytes) else "w"
        with open(full, mode) as out:
            out.write(data)


def write_json(path, value):
    write(path, json.dumps(value, indent=2) + "\n")


def sound(name):
    assert name in SOUNDS, name
    return f"sounds/{name}.wav"


# ---------------------------------------------------------------- colours and materials


def rgb(hex_colour):
    value = hex_colour.lstrip("#")
    return [int(value[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def shade(hex_colour, factor):
    return "#" + "".join(f"{max(0, min(255, round(c * 255 * factor))):02x}" for c in rgb(hex_colour))


def material(path, colour, lit=True, transparent=False):
    write_json(path, {"color": colour, "lit": lit, "transparent": transparent})
    return path


def kit_materials():
    m = {}
    for name, colour, lit in [
        ("EyeWhite", "#fff9f0", True), ("Pupil", "#2b2235", False), ("Glove", "#fff1dc", True),
        ("Shoe", "#f0dcc0", True), ("GlowEye", "#ffe45c", False), ("Horn", "#f3e3c3", True),
        ("Claw", "#2a2030", True), ("Fang", "#fffaf0", True), ("CageBar", "#c98a4b", True),
        ("CageRoof", "#e8584f", True), ("Gold", "#ffc83d", True), ("GoldRim", "#f0a020", True),
        ("Ruby", "#ff4f6d", True), ("Speed", "#4fe0ff", True), ("SpeedRing", "#ffe45c", True),
        ("DoorWood", "#d9925a", True), ("DoorFrame", "#a8683f", True), ("Knob", "#ffd45c", True),
        ("Paint", "#c65cff", True), ("PaintPrint", "#c65cff", False), ("Ground", "#bfe3a0", True),
    ]:
        m[name] = material(f"materials/kit/{name}.json", colour, lit)
    for name, colour in PORTAL_COLOURS:
        m[f"Portal{name}"] = material(f"materials/kit/Portal{name}.json", colour, lit=False)
        m[f"PortalRim{name}"] = material(f"materials/kit/PortalRim{name}.json", shade(colour, 0.8))
        pale = "#" + "".join(f"{round((c + 2) / 3 * 255):02x}" for c in rgb(colour))
        m[f"PortalGlow{name}"] = material(f"materials/kit/PortalGlow{name}.json", pale, lit=False)
    return m


# ---------------------------------------------------------------- object trees


def obj(name, position=None, rotation=None, scale=None, components=(), children=(), layer=None, active=True,
        tag=None):
    node = {"name": name}
    if tag is not None:
        node["tag"] = tag
    if layer is not None:
        node["layer"] = layer
    if not active:
        node["active"] = False
    if position is not None:
        node["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        node["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        node["scale"] = [round(v, 4) for v in scale]
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def mesh(kind, mat, skinned=False):
    return {"type": "SkinnedMeshRenderer" if skinned else "MeshRenderer", "mesh": kind, "materials": [mat]}


def shape_file(path, **fields):
    write_json(path, fields)
    return path


def burst(path, colour, count, duration=0.8):
    write_json(path, obj(os.path.splitext(os.path.basename(path))[0], components=[
        {"type": "ParticleEffect", "color": colour, "burstCount": count, "duration": duration,
         "playOnEnable": True, "removeWhenDone": True}]))
    return path[:-len(".json")]


def effect(name, colour, count, duration=0.8, position=(0, 0.5, 0)):
    """A burst child that the character's rules play."""
    return obj(name, position=position, components=[
        {"type": "ParticleEffect", "color": colour, "burstCount": count, "duration": duration}])


# ---------------------------------------------------------------- bodies


class BodyShape:
    """Rest placements of a body's animated parts, in the body's own frame (metres)."""

    def __init__(self, body_y, radius, eye, hand, foot, hop):
        self.body_y = body_y
        self.radius = radius  # of the body's bean, for hands laid on its front
        self.eye = eye        # right eye's centre on the body (x, y)
        self.hand = hand      # right hand, on the body; the left one mirrors x
        self.foot = foot      # right foot, on the model root
        self.hop = hop        # how high a jump goes


NORMAL = BodyShape(body_y=0.53, radius=0.3, eye=(0.115, 0.15), hand=(0.31, -0.08, 0.04), foot=(0.13, 0.05, 0.03),
                   hop=0.4)
MONSTER = BodyShape(body_y=0.68, radius=0.4, eye=(0.14, 0.2), hand=(0.41, -0.1, 0.06), foot=(0.18, 0.07, 0.04),
                    hop=0.35)


def eye(name, x, y, z, size, white, pupil):
    return obj(name, position=(x, y, z), scale=(size, size, size), components=[mesh("mesh:sphere", white)],
               children=[obj("Pupil", position=(0, 0.04, 0.33), scale=(0.55, 0.6, 0.5),
                             components=[mesh("mesh:sphere", pupil)])])


def normal_body(m, skin):
    bean = shape_file("meshes/kit/Bean.json", kind="capsule", radius=0.3, height=0.86, segments=32, rings=10)
    hand = NORMAL.hand
    foot = NORMAL.foot
    body = obj("Body", position=(0, NORMAL.body_y, 0), components=[mesh(bean, skin, skinned=True)], children=[
        eye("EyeLeft", -0.115, 0.15, 0.23, 0.19, m["EyeWhite"], m["Pupil"]),
        eye("EyeRight", 0.115, 0.15, 0.23, 0.19, m["EyeWhite"], m["Pupil"]),
        obj("HandLeft", position=(-hand[0], hand[1], hand[2]), scale=(0.12, 0.12, 0.12),
            components=[mesh("mesh:sphere", m["Glove"])]),
        obj("HandRight", position=hand, scale=(0.12, 0.12, 0.12), components=[mesh("mesh:sphere", m["Glove"])]),
    ])
    feet = [obj(name, position=(x, foot[1], foot[2]), components=[mesh("meshes/kit/Shoe.json", m["Shoe"])])
            for name, x in [("FootLeft", -foot[0]), ("FootRight", foot[0])]]
    shape_file("meshes/kit/Shoe.json", kind="roundedbox", size=[0.17, 0.1, 0.24], roundness=0.05, rings=3)
    # ModelParts hides the whole body at once (eyes, hands and feet too) while a hider is unseen.
    return obj("NormalModel", components=[
        {"type": "ModelParts"},
        {"type": "AnimationController", "states": "characters/anim/Normal.json"},
        {"type": "BlobShadow", "radius": 0.42, "opacity": 0.4}], children=[body, *feet])


def monster_body(m, skin):
    bulk = shape_file("meshes/kit/MonsterBody.json", kind="capsule", radius=0.4, height=1.16, segments=32,
                      rings=10)
    hand = MONSTER.hand
    foot = MONSTER.foot
    horns = [obj(name, position=(x * 1.1, 0.6, 0.02), rotation=(0, 0, -26 * side), scale=(0.12, 0.3, 0.12),
                 components=[mesh("mesh:cone", m["Horn"])]) for name, x, side in
             [("HornLeft", -0.2, -1), ("HornRight", 0.2, 1)]]
    spikes = [obj(f"Spike{i + 1}", position=(0, y, -0.43), rotation=(-70, 0, 0), scale=(0.1, 0.22, 0.1),
                  components=[mesh("mesh:cone", m["Horn"])]) for i, y in enumerate([0.34, 0.12, -0.1])]
    eyes = [obj(name, position=(x, 0.2, 0.37), rotation=(0, 0, -16 * side), scale=(0.2, 0.12, 0.1),
                components=[mesh("mesh:sphere", m["GlowEye"])]) for name, x, side in
            [("EyeLeft", -0.14, -1), ("EyeRight", 0.14, 1)]]
    fangs = [obj(name, position=(x, -0.02, 0.41), rotation=(180, 0, 0), scale=(0.06, 0.1, 0.06),
                 components=[mesh("mesh:cone", m["Fang"])]) for name, x in [("FangLeft", -0.07), ("FangRight", 0.07)]]
    body = obj("Body", position=(0, MONSTER.body_y, 0), components=[mesh(bulk, skin, skinned=True)], children=[
        *horns, *spikes, *eyes, *fangs,
        obj("HandLeft", position=(-hand[0], hand[1], hand[2]), scale=(0.16, 0.16, 0.16),
            components=[mesh("mesh:sphere", m["Claw"])]),
        obj("HandRight", position=hand, scale=(0.16, 0.16, 0.16), components=[mesh("mesh:sphere", m["Claw"])]),
    ])
    shape_file("meshes/kit/Paw.json", kind="roundedbox", size=[0.22, 0.14, 0.3], roundness=0.07, rings=3)
    feet = [obj(name, position=(x, foot[1], foot[2]), components=[mesh("meshes/kit/Paw.json", m["Claw"])])
            for name, x in [("FootLeft", -foot[0]), ("FootRight", foot[0])]]
    return obj("GrubbleModel", components=[
        {"type": "AnimationController", "states": "characters/anim/Monster.json"},
        {"type": "BlobShadow", "radius": 0.55, "opacity": 0.45}], children=[body, *feet])


# ---------------------------------------------------------------- animation


def keys(*pairs):
    return [{"time": round(t, 4), "value": [round(v, 4) for v in value]} for t, value in pairs]


def rest_pose(shape):
    hx, hy, hz = shape.hand
    fx, fy, fz = shape.foot
    return {
        "Body": {"position": (0, shape.body_y, 0), "rotation": (0, 0, 0), "scale": (1, 1, 1)},
        "Body/HandLeft": {"position": (-hx, hy, hz)},
        "Body/HandRight": {"position": (hx, hy, hz)},
        "FootLeft": {"position": (-fx, fy, fz)},
        "FootRight": {"position": (fx, fy, fz)},
    }


def clip(name, length, loop, shape, tracks):
    """Every part gets a track (its rest pose where the state leaves it alone), so a state never
    inherits a pose the previous one left behind."""
    rest = rest_pose(shape)
    out = []
    for path, channels in rest.items():
        track = {"path": path}
        for channel, value in channels.items():
            given = tracks.get(path, {}).get(channel)
            track[channel] = keys(*given) if given else keys((0, value))
        out.append(track)
    return {"name": name, "length": length, "loop": loop, "tracks": out}


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def state_clips(shape):
    y = shape.body_y
    hx, hy, hz = shape.hand
    fx, fy, fz = shape.foot
    hop = shape.hop
    left = (-hx, hy, hz)
    right = (hx, hy, hz)
    foot_l = (-fx, fy, fz)
    foot_r = (fx, fy, fz)
    clips = {}
    clips["Idle"] = clip("Idle", 1.6, True, shape, {
        "Body": {"scale": [(0, (1, 1, 1)), (0.8, (1.03, 0.96, 1.03)), (1.6, (1, 1, 1))],
                 "position": [(0, (0, y, 0)), (0.8, (0, y - 0.015, 0)), (1.6, (0, y, 0))]},
        "Body/HandLeft": {"position": [(0, left), (0.8, add(left, (0, 0.025, 0))), (1.6, left)]},
        "Body/HandRight": {"position": [(0, right), (0.8, add(right, (0, 0.025, 0))), (1.6, right)]},
    })
    clips["Run"] = clip("Run", 0.5, True, shape, {
        "Body": {"position": [(0, (0, y, 0)), (0.125, (0, y + 0.06, 0)), (0.25, (0, y, 0)),
                              (0.375, (0, y + 0.06, 0)), (0.5, (0, y, 0))],
                 "rotation": [(0, (12, 0, -4)), (0.25, (12, 0, 4)), (0.5, (12, 0, -4))]},
        "Body/HandLeft": {"position": [(0, add(left, (0, 0.03, 0.12))), (0.25, add(left, (0, 0, -0.12))),
                                       (0.5, add(left, (0, 0.03, 0.12)))]},
        "Body/HandRight": {"position": [(0, add(right, (0, 0, -0.12))), (0.25, add(right, (0, 0.03, 0.12))),
                                        (0.5, add(right, (0, 0, -0.12)))]},
        "FootLeft": {"position": [(0, add(foot_l, (0, 0, -0.12))), (0.125, add(foot_l, (0, 0.08, 0))),
                                  (0.25, add(foot_l, (0, 0, 0.12))), (0.5, add(foot_l, (0, 0, -0.12)))]},
        "FootRight": {"position": [(0, add(foot_r, (0, 0, 0.12))), (0.25, add(foot_r, (0, 0, -0.12))),
                                   (0.375, add(foot_r, (0, 0.08, 0))), (0.5, add(foot_r, (0, 0, 0.12)))]},
    })
    # Counting with both hands over the eyes, rocking from side to side.
    ex, ey = shape.eye
    over_l = (-ex, ey, shape.radius + 0.04)
    over_r = (ex, ey, shape.radius + 0.04)
    clips["Seek"] = clip("Seek", 1.6, True, shape, {
        "Body": {"rotation": [(0, (8, 0, -6)), (0.8, (8, 0, 6)), (1.6, (8, 0, -6))]},
        "Body/HandLeft": {"position": [(0, over_l)]},
        "Body/HandRight": {"position": [(0, over_r)]},
    })
    up_l = (-hx + 0.02, 0.27, hz)
    up_r = (hx - 0.02, 0.27, hz)
    # Win 1: a squash, a high jump with both hands up, a landing squash.
    clips["Win 1"] = clip("Win 1", 0.9, True, shape, {
        "Body": {"position": [(0, (0, y, 0)), (0.15, (0, y - 0.06, 0)), (0.45, (0, y + hop, 0)),
                              (0.72, (0, y - 0.04, 0)), (0.9, (0, y, 0))],
                 "scale": [(0, (1, 1, 1)), (0.15, (1.1, 0.86, 1.1)), (0.45, (0.95, 1.08, 0.95)),
                           (0.72, (1.08, 0.9, 1.08)), (0.9, (1, 1, 1))]},
        "Body/HandLeft": {"position": [(0, left), (0.45, up_l), (0.9, left)]},
        "Body/HandRight": {"position": [(0, right), (0.45, up_r), (0.9, right)]},
        "FootLeft": {"position": [(0, foot_l), (0.15, foot_l), (0.45, add(foot_l, (0, hop, 0))), (0.72, foot_l)]},
        "FootRight": {"position": [(0, foot_r), (0.15, foot_r), (0.45, add(foot_r, (0, hop, 0))), (0.72, foot_r)]},
    })
    # Win 2: a spin on the spot with arms out, in thirds so every step turns the short way.
    out_l = (-hx - 0.12, 0.05, 0)
    out_r = (hx + 0.12, 0.05, 0)
    clips["Win 2"] = clip("Win 2", 1.0, True, shape, {
        "Body": {"rotation": [(0, (0, 0, 0)), (0.333, (0, 120, 0)), (0.667, (0, 240, 0)), (1.0, (0, 360, 0))],
                 "position": [(0, (0, y, 0)), (0.5, (0, y + 0.1, 0)), (1.0, (0, y, 0))]},
        "Body/HandLeft": {"position": [(0, out_l)]},
        "Body/HandRight": {"position": [(0, out_r)]},
    })
    # Win 3: the right hand waves high over the head.
    wave_a = (hx - 0.03, 0.3, hz + 0.05)
    wave_b = (hx + 0.06, 0.27, hz + 0.05)
    clips["Win 3"] = clip("Win 3", 0.8, True, shape, {
        "Body": {"rotation": [(0, (0, 0, -6)), (0.4, (0, 0, -2)), (0.8, (0, 0, -6))]},
        "Body/HandRight": {"position": [(0, wave_a), (0.2, wave_b), (0.4, wave_a), (0.6, wave_b), (0.8, wave_a)]},
    })
    # Win 4: a dance, hips swaying, hands taking turns up, feet stepping.
    clips["Win 4"] = clip("Win 4", 1.0, True, shape, {
        "Body": {"rotation": [(0, (0, -15, 12)), (0.5, (0, 15, -12)), (1.0, (0, -15, 12))],
                 "position": [(0, (-0.05, y, 0)), (0.25, (0, y + 0.05, 0)), (0.5, (0.05, y, 0)),
                              (0.75, (0, y + 0.05, 0)), (1.0, (-0.05, y, 0))]},
        "Body/HandLeft": {"position": [(0, up_l), (0.5, left), (1.0, up_l)]},
        "Body/HandRight": {"position": [(0, right), (0.5, up_r), (1.0, right)]},
        "FootLeft": {"position": [(0, add(foot_l, (0, 0.08, 0))), (0.25, foot_l), (1.0, add(foot_l, (0, 0.08, 0)))]},
        "FootRight": {"position": [(0, foot_r), (0.5, add(foot_r, (0, 0.08, 0))), (0.75, foot_r)]},
    })
    # Lose 1: a slump, held: bent forward, squashed, arms hanging.
    droop_l = (-hx + 0.04, hy - 0.14, hz + 0.08)
    droop_r = (hx - 0.04, hy - 0.14, hz + 0.08)
    clips["Lose 1"] = clip("Lose 1", 1.0, False, shape, {
        "Body": {"position": [(0, (0, y, 0)), (0.6, (0, y - 0.08, 0.04))],
                 "rotation": [(0, (0, 0, 0)), (0.6, (28, 0, 0))],
                 "scale": [(0, (1, 1, 1)), (0.6, (1.08, 0.84, 1.08))]},
        "Body/HandLeft": {"position": [(0, left), (0.6, droop_l)]},
        "Body/HandRight": {"position": [(0, right), (0.6, droop_r)]},
    })
    # Lose 2: shaking the head "no", a little sunk, hands on the cheeks.
    cheek_l = (-hx + 0.02, 0.05, hz + 0.12)
    cheek_r = (hx - 0.02, 0.05, hz + 0.12)
    clips["Lose 2"] = clip("Lose 2", 0.6, True, shape, {
        "Body": {"rotation": [(0, (6, -20, 0)), (0.15, (6, 20, 0)), (0.3, (6, -20, 0)), (0.45, (6, 20, 0)),
                              (0.6, (6, -20, 0))],
                 "position": [(0, (0, y - 0.04, 0))]},
        "Body/HandLeft": {"position": [(0, cheek_l)]},
        "Body/HandRight": {"position": [(0, cheek_r)]},
    })
    return clips


def has_path(tree, path):
    node = tree
    for name in path.split("/") if path else []:
        node = next((child for child in node.get("children", []) if child["name"] == name), None)
        if node is None:
            return False
    return True


def check_clip(owner, clip_value, tree=None):
    """The player blends each rotation step the short way round, so a step of 180 degrees or more
    would turn the wrong way; keys must run forward in time; every track must find its part."""
    name = clip_value["name"]
    for track in clip_value["tracks"]:
        if tree is not None and not has_path(tree, track["path"]):
            raise KitError(f"{owner}: clip '{name}' moves '{track['path']}', which the body does not have")
        for channel in ("position", "rotation", "scale"):
            frames = track.get(channel, [])
            for before, after in zip(frames, frames[1:]):
                if after["time"] <= before["time"]:
                    raise KitError(f"{owner}: clip '{name}' track '{track['path']}' {channel}: keys out of order")
                if channel == "rotation" and max(abs(a - b) for a, b in zip(after["value"], before["value"])) >= 180:
                    raise KitError(f"{owner}: clip '{name}' track '{track['path']}' turns 180 degrees or more in one step")


def check_states(body_name, shape, tree):
    clips = state_clips(shape)
    missing = [name for name in STATES if name not in clips]
    if missing:
        raise KitError(f"{body_name}: no clip for the states {missing}")
    for value in clips.values():
        check_clip(body_name, value, tree)


def write_states(body_name, shape):
    clips = state_clips(shape)
    folder = f"characters/anim/{body_name.lower()}"
    for name, value in clips.items():
        write_json(f"{folder}/{name}.json", value)
    write_json(f"characters/anim/{body_name}.json",
               {"states": [{"name": name, "clip": f"{folder}/{name}.json"} for name in STATES]})


# ---------------------------------------------------------------- the character's other parts


def cage(m):
    bars = []
    count = 10
    for i in range(count):
        angle = 2 * math.pi * i / count
        bars.append(obj(f"Bar{i + 1}", position=(0.52 * math.sin(angle), 0.62, 0.52 * math.cos(angle)),
                        components=[mesh("meshes/kit/CageBar.json", m["CageBar"])]))
    shape_file("meshes/kit/CageBar.json", kind="cylinder", radius=0.035, height=1.24, segments=10)
    shape_file("meshes/kit/CageRoof.json", kind="cone", radius=0.68, height=0.42, segments=20)
    shape_file("meshes/kit/CageRing.json", kind="torus", radius=0.52, roundness=0.05, segments=28, rings=8)
    return obj("Cage", active=False, children=[
        *bars,
        obj("Base", position=(0, 0.03, 0), components=[mesh("meshes/kit/CageRing.json", m["CageBar"])]),
        obj("Band", position=(0, 1.2, 0), components=[mesh("meshes/kit/CageRing.json", m["CageBar"])]),
        obj("Roof", position=(0, 1.44, 0), components=[mesh("meshes/kit/CageRoof.json", m["CageRoof"])]),
        obj("Knob", position=(0, 1.7, 0), scale=(0.12, 0.12, 0.12), components=[mesh("mesh:sphere", m["CageRoof"])]),
    ])


CONE_HEIGHT = 0.7


def vision_cone(sees=False, angle=ENEMY_CONE_ANGLE):
    # The rays fan out flat from here (the cone object's local plane), at chest height; the spot
    # light on the same object lays the same fan on the floor in front of the seeker, so both
    # sides see where it looks and how far it sees.
    return obj("RedZone", position=(0, CONE_HEIGHT, 0.35), active=False, components=[
        {"type": "SpotLight", "color": [1, 0.3, 0.25, 1], "intensity": 1.6, "spotAngle": angle, "range": CONE_RANGE,
         "groundFanOpacity": 0.45, "groundFanDrop": CONE_HEIGHT},
        *([{"type": "RedZone", "mask": CONE_MASK, "rayNumber": CONE_RAYS}] if sees else [])])


def ref(name, path=""):
    return {"ref": f"{name}/{path}" if path else name}


def controls(kind, name):
    """The character rules' component, wired to the parts of the character's own tree."""
    return {"type": kind,
            "normalModel": ref(name, "NormalModel"), "grubbleModel": ref(name, "GrubbleModel"),
            "redZone": ref(name, "RedZone"), "dustParticle": ref(name, "DustParticle"),
            "changeFormParticle": ref(name, "ChangeFormParticle"),
            "caughtParticle": [ref(name, "CaughtStars"), ref(name, "CaughtPuff")],
            "cage": ref(name, "Cage"), "audioSource": ref(name), "catchedSound": sound("catch")}


def character(m, name="Character", role=None):
    """The character's parts; with a role ("player" or "enemy") also the rules that drive it.

    The player's body is moved by its velocity. A computer character walks with a path-finding
    agent that owns its position, so its body is kinematic: it follows the agent and pushes
    the player aside, and its trigger still reports touches."""
    body = {"type": "Body", "useGravity": False, "locks": ["PositionY", "RotationX", "RotationY", "RotationZ"]}
    rules = []
    if role == "enemy":
        body = {"type": "Body", "isKinematic": True, "useGravity": False}
        rules = [{"type": "NavAgent", "speed": AGENT_SPEED, "acceleration": 12, "angularSpeed": 720, "radius": 0.3,
                  "height": 1.0},
                 controls("EnemyControls", name) | {"characterScanLayer": [HIDER_LAYER],
                                                     "seekerSpeedBonus": ENEMY_SEEKER_BONUS}]
    elif role == "player":
        # Up and the tilts stay locked so the player runs flat; it may turn about the vertical.
        body = {"type": "Body", "useGravity": False, "locks": ["PositionY", "RotationX", "RotationZ"]}
        rules = [controls("PlayerControls", name) | {
                     "movementSpeed": PLAYER_SPEED, "seekerSpeedBonus": PLAYER_SEEKER_BONUS,
                     "movementAudio": ref(name, "Footsteps"),
                     "winSound": "sounds/win.ogg", "loseSound": "sounds/lose.ogg"},
                 {"type": "PlayerColorManager", "normalRenderer": ref(name, "NormalModel/Body"),
                  "zibbyRenderer": ref(name, "GrubbleModel/Body")}]
    return obj(name, layer=HIDER_LAYER, tag="Player" if role == "player" else None, components=[
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.0, "center": [0, 0.5 + COLLIDER_LIFT, 0]},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.45, "center": [0, 0.5 + COLLIDER_LIFT, 0]},
        body,
        {"type": "AudioSource", "clip": sound("catch")},
        *rules,
    ], children=[
        obj("NormalModel", components=[], children=[]) | {"template": "characters/NormalBody"},
        obj("GrubbleModel", active=False) | {"template": "characters/MonsterBody"},
        vision_cone(sees=role is not None, angle=PLAYER_CONE_ANGLE if role == "player" else ENEMY_CONE_ANGLE),
        # The footstep loop is started and stopped as a whole while the character runs.
        obj("Footsteps", components=[{"type": "AudioSource", "clip": sound("footsteps"), "loop": True}]),
        obj("Cage", active=False) | {"template": "characters/Cage"},
        effect("DustParticle", [0.78, 0.66, 0.5, 1], 8, 0.5, (0, 0.1, -0.2)),
        effect("ChangeFormParticle", [0.76, 0.5, 1, 1], 24, 0.7),
        effect("CaughtStars", [1, 0.88, 0.3, 1], 18, 0.9, (0, 1.1, 0)),
        effect("CaughtPuff", [1, 1, 1, 1], 12, 0.6, (0, 0.3, 0)),
    ])


# ---------------------------------------------------------------- skins and icons


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(distance):
    """Antialiased coverage of a shape at a signed distance in pixels (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def ellipse(px, py, cx, cy, rx, ry):
    dx, dy = (px - cx) / rx, (py - cy) / ry
    return (math.hypot(dx, dy) - 1) * min(rx, ry)


def rounded_rect(px, py, cx, cy, hw, hh, r):
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def skin_icon(colour, monster, size=128):
    """A shop icon: the body's silhouette in the skin's colour on a soft round card."""
    body = rgb(colour)
    dark = [c * 0.72 for c in body]
    card = [1.0, 0.96, 0.88]
    eye_colour = [1.0, 0.89, 0.36] if monster else [1.0, 0.98, 0.94]
    pupil = [0.17, 0.13, 0.21]
    rows = []
    s = size / 128
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            layers = [(coverage(rounded_rect(px, py, 64 * s, 64 * s, 62 * s, 62 * s, 22 * s)), card)]
            if monster:
                for hx in (-1, 1):
                    # Horns: narrow ellipses leaning out.
                    d = ellipse(px - hx * (py - 30 * s) * 0.35, py, (64 + hx * 22) * s, 30 * s, 6 * s, 15 * s)
                    layers.append((coverage(d), [0.86, 0.74, 0.56]))
            layers.append((coverage(ellipse(px, py, 64 * s, 112 * s, 30 * s, 6 * s)), dark))
            layers.append((coverage(rounded_rect(px, py, 64 * s, 72 * s, 34 * s, 44 * s, 32 * s)), body))
            for ex in (-1, 1):
                if monster:
                    layers.append((coverage(ellipse(px, py, (64 + ex * 14) * s, 60 * s, 10 * s, 6 * s)), eye_colour))
                else:
                    layers.append((coverage(ellipse(px, py, (64 + ex * 13) * s, 58 * s, 11 * s, 12 * s)), eye_colour))
                    layers.append((coverage(ellipse(px, py, (64 + ex * 13) * s, 60 * s, 5 * s, 6 * s)), pupil))
            colour_out = [0.0, 0.0, 0.0]
            alpha = 0.0
            for a, c in layers:
                colour_out = [c[i] * a + colour_out[i] * (1 - a) for i in range(3)]
                alpha = a + alpha * (1 - a)
            row.extend([round(colour_out[0] * 255), round(colour_out[1] * 255), round(colour_out[2] * 255),
                        round(alpha * 255)])
        rows.append(row)
    return png(size, size, rows)


def check_skins(role, skins):
    if len(skins) < SHOP_POSITIONS:
        raise KitError(f"{role} skins: {len(skins)} listed, the shop has {SHOP_POSITIONS} positions")
    names = [name for name, _ in skins]
    if len(set(names)) != len(names):
        raise KitError(f"{role} skins: a name is used twice")


def write_skins(role, skins, monster):
    listed = []
    for index, (name, colour) in enumerate(skins):
        folder = f"skins/{role}/{index}"
        material(f"{folder}/Skin.json", colour)
        write(f"{folder}/Icon.png", skin_icon(colour, monster))
        listed.append({"Id": index, "Name": name, "SkinMat": f"{folder}/Skin.json", "ShopIcon": f"{folder}/Icon.png",
                       "ShopPos": index})
    return listed


# ---------------------------------------------------------------- props and pickups


def trigger(collider):
    return collider | {"isTrigger": True}


def props(m):
    out = {}
    coin_face = shape_file("meshes/kit/CoinFace.json", kind="cylinder", radius=0.26, height=0.07, segments=28)
    coin_rim = shape_file("meshes/kit/CoinRim.json", kind="torus", radius=0.26, roundness=0.04, segments=28, rings=8)
    effects = {
        "CoinBurst": burst("props/effects/CoinBurst.json", [1, 0.84, 0.25, 1], 14),
        "BigCoinBurst": burst("props/effects/BigCoinBurst.json", [1, 0.6, 0.3, 1], 26, 1.0),
        "SpeedBurst": burst("props/effects/SpeedBurst.json", [0.35, 0.9, 1, 1], 20),
        "DoorDust": burst("props/effects/DoorDust.json", [0.78, 0.66, 0.5, 1], 10, 0.6),
        "PaintSplash": burst("props/effects/PaintSplash.json", [0.78, 0.36, 1, 1], 16),
        "PortalBurst": burst("props/effects/PortalBurst.json", [0.6, 0.85, 1, 1], 22),
    }

    # Coins turn once about the vertical every 2 s; a big coin is worth ten.
    def coin(name, scale, extra, effect_path, value):
        return obj(name, layer=PROP_LAYER, components=[
            trigger({"type": "SphereCollider", "radius": 0.4 * scale, "center": [0, 0.6 * scale, 0]}),
            {"type": "AudioSource", "clip": sound("coin")},
            {"type": "BlobShadow", "radius": 0.28 * scale, "opacity": 0.3},
            {"type": "Token", "tokenParticle": effect_path, "RotateTarget": [0, 360, 0], "timeRotate": 2,
             "value": value},
        ], children=[obj("Model", position=(0, 0.6 * scale, 0), scale=(scale, scale, scale), children=[
            obj("Face", rotation=(90, 0, 0), components=[mesh(coin_face, m["Gold"])]),
            obj("Rim", rotation=(90, 0, 0), components=[mesh(coin_rim, m["GoldRim"])]),
            *extra])]), effect_path

    out["Coin"] = coin("Coin", 1.0, [], effects["CoinBurst"], 1)
    out["BigCoin"] = coin("BigCoin", 1.45, [
        obj("Jewel", position=(0, 0, 0.05), rotation=(90, 0, 0), scale=(0.28, 0.16, 0.28),
            components=[mesh("mesh:gem", m["Ruby"])]),
        obj("JewelBack", position=(0, 0, -0.05), rotation=(-90, 0, 0), scale=(0.28, 0.16, 0.28),
            components=[mesh("mesh:gem", m["Ruby"])])], effects["BigCoinBurst"], 10)
    ring = shape_file("meshes/kit/SpeedRing.json", kind="torus", radius=0.32, roundness=0.045, segments=28, rings=8)
    chevron = shape_file("meshes/kit/Chevron.json", kind="wedge", size=[0.1, 0.22, 0.16])
    out["SpeedPickup"] = (obj("SpeedPickup", layer=PROP_LAYER, components=[
        trigger({"type": "SphereCollider", "radius": 0.45, "center": [0, 0.6, 0]}),
        {"type": "AudioSource", "clip": sound("speed")},
        {"type": "BlobShadow", "radius": 0.3, "opacity": 0.3},
        {"type": "BoostSpeed", "rotateTarget": [0, 360, 0], "rotateTime": 1.5,
         "speedTakeParticle": effects["SpeedBurst"]},
    ], children=[obj("Model", position=(0, 0.6, 0), children=[
        obj("Gem", scale=(0.42, 0.5, 0.42), components=[mesh("mesh:gem", m["Speed"])]),
        obj("Ring", rotation=(90, 0, 0), components=[mesh(ring, m["SpeedRing"])]),
        obj("ArrowTop", position=(0, 0.2, 0), rotation=(90, 0, 0), scale=(1.4, 1, 1),
            components=[mesh(chevron, m["SpeedRing"])]),
    ])]), effects["SpeedBurst"])

    # The doorway is 2.4 m wide: a leaf on each side hinged at the posts. "Open Left" turns a leaf
    # a quarter turn anticlockwise seen from above and "Open Right" clockwise, so the left leaf on
    # "Open Left" and the right leaf on "Open Right" both swing to -Z.
    leaf = shape_file("meshes/kit/DoorLeaf.json", kind="roundedbox", size=[1.16, 1.8, 0.1], roundness=0.04, rings=2)
    post = shape_file("meshes/kit/DoorPost.json", kind="roundedbox", size=[0.16, 2.1, 0.22], roundness=0.05, rings=2)
    lintel = shape_file("meshes/kit/DoorLintel.json", kind="roundedbox", size=[2.72, 0.18, 0.24], roundness=0.06,
                        rings=2)
    for name, turn in [("Open Left", 90), ("Open Right", -90)]:
        half = turn / 2
        door_clip = {"name": name, "loop": False, "length": 2.2, "tracks": [{
            "path": "", "rotation": keys((0, (0, 0, 0)), (0.2, (0, half, 0)), (0.4, (0, turn, 0)),
                                         (1.6, (0, turn, 0)), (1.9, (0, half, 0)), (2.2, (0, 0, 0)))}]}
        check_clip("Door", door_clip)
        write_json(f"props/anim/{name}.json", door_clip)

    def door_leaf(name, hinge_x, leaf_x):
        return obj(name, position=(hinge_x, 0, 0), components=[
            {"type": "ClipPlayer", "clips": ["props/anim/Open Left.json", "props/anim/Open Right.json"]}],
            children=[obj("Leaf", position=(leaf_x, 0.95, 0), layer=0, components=[
                mesh(leaf, m["DoorWood"]), trigger({"type": "BoxCollider", "size": [1.16, 1.8, 0.1]})],
                children=[obj("Knob", position=(-leaf_x * 0.8, 0, 0.07), scale=(0.1, 0.1, 0.1),
                              components=[mesh("mesh:sphere", m["Knob"])]),
                          obj("KnobBack", position=(-leaf_x * 0.8, 0, -0.07), scale=(0.1, 0.1, 0.1),
                              components=[mesh("mesh:sphere", m["Knob"])])])])

    out["Door"] = (obj("Door", layer=PROP_LAYER, components=[
        trigger({"type": "BoxCollider", "size": [2.4, 2.0, 1.4], "center": [0, 1.0, 0]}),
        {"type": "AudioSource", "clip": sound("door")},
        {"type": "Door", "isLeft": True, "leftDoor": {"ref": "Door/LeftDoor"},
         "rightDoor": {"ref": "Door/RightDoor"}, "doorSound": sound("door")},
    ], children=[
        door_leaf("LeftDoor", -1.2, 0.6),
        door_leaf("RightDoor", 1.2, -0.6),
        obj("PostLeft", position=(-1.28, 1.05, 0), components=[mesh(post, m["DoorFrame"])]),
        obj("PostRight", position=(1.28, 1.05, 0), components=[mesh(post, m["DoorFrame"])]),
        obj("Lintel", position=(0, 2.15, 0), components=[mesh(lintel, m["DoorFrame"])]),
        effect("DoorDust", [0.78, 0.66, 0.5, 1], 10, 0.6, (0, 0.1, 0)),
    ]), effects["DoorDust"])

    splat = "mesh:disc"
    out["PaintPond"] = (obj("PaintPond", layer=PROP_LAYER, components=[
        trigger({"type": "BoxCollider", "size": [1.6, 0.5, 1.3], "center": [0, 0.25, 0]}),
        {"type": "AudioSource", "clip": sound("paint")},
        {"type": "Paint", "footPrintPrefab": "props/FootPrint", "duration": 3, "paintSound": sound("paint")},
    ], children=[
        obj("Puddle", position=(0, 0.02, 0), scale=(1.6, 1, 1.25), components=[mesh(splat, m["Paint"])]),
        obj("Blob1", position=(0.72, 0.021, 0.45), scale=(0.45, 1, 0.38), components=[mesh(splat, m["Paint"])]),
        obj("Blob2", position=(-0.7, 0.021, -0.4), scale=(0.38, 1, 0.32), components=[mesh(splat, m["Paint"])]),
        obj("Drop", position=(-0.95, 0.021, 0.35), scale=(0.16, 1, 0.16), components=[mesh(splat, m["Paint"])]),
        effect("PaintSplash", [0.78, 0.36, 1, 1], 16, 0.8, (0, 0.2, 0)),
    ]), effects["PaintSplash"])

    # Child 0 is the left foot's print and child 1 the right's; the trail shows one at a time.
    print_shape = (0.12, 1, 0.2)
    out["FootPrint"] = (obj("FootPrint", children=[
        obj("Left", position=(-0.1, 0.015, 0), scale=print_shape, components=[mesh("mesh:disc", m["PaintPrint"])]),
        obj("Right", position=(0.1, 0.015, 0), scale=print_shape, components=[mesh("mesh:disc", m["PaintPrint"])]),
    ]), None)

    pad = shape_file("meshes/kit/PortalPad.json", kind="disc", radius=0.62, segments=32)
    rim = shape_file("meshes/kit/PortalRim.json", kind="torus", radius=0.62, roundness=0.07, segments=32, rings=8)
    for colour_name, colour in PORTAL_COLOURS:
        name = f"Portal{colour_name}"
        out[name] = (obj(name, layer=PROP_LAYER, components=[
            trigger({"type": "BoxCollider", "size": [1.1, 1.2, 1.1], "center": [0, 0.6, 0]}),
            {"type": "AudioSource", "clip": sound("portal")},
            # The scene that places a pair points each portal's destination at the other.
            {"type": "Portal"},
        ], children=[
            obj("Pad", position=(0, 0.03, 0), components=[mesh(pad, m[name])]),
            obj("Rim", position=(0, 0.05, 0), components=[mesh(rim, m[f"PortalRim{colour_name}"])]),
            obj("Glow", position=(0, 0.04, 0), scale=(0.55, 1, 0.55), components=[mesh(pad, m[f"PortalGlow{colour_name}"])]),
            effect("PortalBurst", rgb(colour) + [1], 22, 0.8, (0, 0.4, 0)),
        ]), effects["PortalBurst"])
    return out, effects


# ---------------------------------------------------------------- all of it


def main():
    check_skins("hider", HIDER_SKINS)
    check_skins("seeker", SEEKER_SKINS)
    m = kit_materials()
    normal = normal_body(m, "skins/hider/0/Skin.json")
    monster = monster_body(m, "skins/seeker/0/Skin.json")
    check_states("Normal", NORMAL, normal)
    check_states("Monster", MONSTER, monster)
    write_json("characters/NormalBody.json", normal)
    write_json("characters/MonsterBody.json", monster)
    write_states("Normal", NORMAL)
    write_states("Monster", MONSTER)
    write_json("characters/Cage.json", cage(m))
    write_json("characters/Character.json", character(m))
    write_json("characters/Player.json", character(m, "Player", "player"))
    write_json("characters/Enemy.json", character(m, "Enemy", "enemy"))
    hider = write_skins("hider", HIDER_SKINS, monster=False)
    seeker = write_skins("seeker", SEEKER_SKINS, monster=True)
    write_json("skins/Skins.json", {"HiderSkin": hider, "SeekerSkin": seeker})
    prop_trees, effects = props(m)
    prop_list = []
    for name, (tree, effect_path) in prop_trees.items():
        write_json(f"props/{name}.json", tree)
        prop_list.append({"template": f"props/{name}", "burst": effect_path})
    # What the gallery draws: every body in every state, every skin on both bodies, every prop.
    write_json("kit/Gallery.json", {
        "bodies": [{"template": "characters/NormalBody", "skinRole": "hider"},
                   {"template": "characters/MonsterBody", "skinRole": "seeker"}],
        "states": STATES,
        "skins": {"hider": [s["SkinMat"] for s in hider], "seeker": [s["SkinMat"] for s in seeker]},
        "extras": ["characters/Character", "characters/Player", "characters/Enemy", "characters/Cage"],
        "props": prop_list,
        "maps": ["Level 1", "Level 2", "Level 3"],
    })
    flush()
    print(f"make_kit: wrote {len(pending)} files")


if __name__ == "__main__":
    try:
        main()
    except KitError as error:
        print(f"make_kit: {error}; nothing was written", file=sys.stderr)
        sys.exit(1)
