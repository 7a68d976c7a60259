#!/usr/bin/env python3
"""Writes the three gameplay maps, content/scenes/"Level 1".json to "Level 3".json, and their
materials. Run from anywhere; it writes under the repository's content/ folder.

    python3 tools/content/make_maps.py

Each map is a ground tagged "Ground", walls and obstacles that block sight and walking, a light,
an overhead camera, the walk-mesh bake settings, and the candidate markers that the level
generator places items on, grouped under "Markers/Coins", "Markers/BigCoins", "Markers/Doors",
"Markers/Ponds", "Markers/Speed", plus six character spawns under "Markers/Spawns"; a level
generator over those lists; and two pairs of teleporter pads under "Portals", each pad leading to
the other of its colour.

Each map is also ready for a match: the player's character on the first spawn and five
computer characters on the others (templates "characters/Player" and "characters/Enemy"), the
match controller that knows them, and the floating joystick's placement.

Markers stand on the ground (y = 0); item templates carry their own height. A door marker stands
in the middle of a doorway with its local X axis across the opening, so a door's leaves lie
along X and characters walk through along Z.

The script refuses to write a map (and exits non-zero, naming the map and the fault) when a
marker list is shorter than the level records need, when a doorway or gap is narrower than the
walk mesh needs, or when the open space does not join every spawn and marker.
"""
import json
import math
import os
import sys

# LANTERN_CONTENT_OUT writes elsewhere, so a test can compare a fresh run with the committed files.
ROOT = os.environ.get("LANTERN_CONTENT_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                             "content")

# Characters are 1 m wide; the walk mesh keeps its agent radius from walls, and today keeps more
# than that, so every passage the map relies on is at least this wide.
MIN_PASSAGE = 2.0
DOORWAY = 2.4
AGENT_RADIUS = 0.5
AGENT_HEIGHT = 1.6
# Items need room around them so that a character standing on one does not touch a wall.
MARKER_CLEARANCE = 0.8
MARKER_SPACING = 1.2
# Grid of the open-space check and of marker candidates, in metres.
CELL = 0.2
CANDIDATE_STEP = 0.5
# [Units: m] hedges are soft all round.
HEDGE_ROUNDNESS = 0.3
# [Units: m] inside walls: well above the seeker's eyes, low enough that the camera, looking
# down at a slant, sees most of the floor behind them.
WALL_HEIGHT = 1.8
# [Units: m] how far the meadow round each level reaches past its border.
OUTSIDE_MARGIN = 30
# [Units: m, degrees] where the game camera stands above and behind the character it follows.
CAMERA_HEIGHT = 12.0
CAMERA_BACK = 9.0
CAMERA_PITCH = 53
# [Units: m] the chase shot's place behind and above the player, and the end shot's in front.
CHASE_HEIGHT = 10.0
CHASE_BACK = 7.0
END_HEIGHT = 2.4
END_FRONT = 4.5

# The most that any level record asks of one map, per marker list.
REQUIRED = {"Coins": 30, "BigCoins": 6, "Ponds": 2, "Doors": 4, "Speed": 6, "Spawns": 6}
# Each map's sight and pace, set by batch simulation so that either side wins about half the
# matches of each level in each role: the reach of the player's cone and of the computer seeker's
# cone ([Units: m]) and, where a map asks for it, the speed the player's character gains (or,
# below 0, loses) while it seeks, the computer characters' speed ([Units: m/s]) and how far a
# hider looks for caged friends ([Units: m]). The player's cone reaches at least 2 m everywhere,
# so that from the camera behind the seeker it shows well past the seeker's own body; where that
# is farther than the map's balance allows, the seeker walks slower instead. The small, walled
# house lets a seeker corner hiders, so its cones reach least, its seekers walk slowest and its
# hiders look for friends to free all over it.
SIGHT = {
    "Level 1": {"playerCone": 2.4, "enemyCone": 2.8},
    "Level 2": {"playerCone": 2.0, "seekerSpeedBonus": -1.5, "enemyCone": 1.6, "enemySpeed": 3.0,
                "scanRadius": 40},
    "Level 3": {"playerCone": 2.4, "seekerSpeedBonus": -1.0, "enemyCone": 2.4},
}
# What each map offers: a margin above the records so that placement still varies.
OFFERED = {"Coins": 36, "BigCoins": 8, "Ponds": 5, "Speed": 7}
MARKER_NAMES = {"Coins": "Coin", "BigCoins": "BigCoin", "Doors": "Door", "Ponds": "Pond", "Speed": "Speed",
                "Spawns": "Spawn", "Portals": "Portal"}
# Pairs of teleporter pads placed on every map, each pad leading to the other of its colour.
PORTAL_PAIRS = ["Blue", "Pink"]

PALETTE = {
    "Grass": [0.56, 0.80, 0.42, 1],
    "Meadow": [0.47, 0.71, 0.38, 1],
    "Hedge": [0.30, 0.62, 0.36, 1],
    "Leaf": [0.42, 0.74, 0.36, 1],
    "Sand": [0.95, 0.84, 0.62, 1],
    "Paving": [0.80, 0.71, 0.62, 1],
    "Wood": [0.80, 0.57, 0.38, 1],
    "DarkWood": [0.62, 0.42, 0.30, 1],
    "Roof": [0.93, 0.46, 0.38, 1],
    "Cream": [0.98, 0.91, 0.79, 1],
    "Floor": [0.90, 0.72, 0.52, 1],
    "Rug": [0.96, 0.64, 0.62, 1],
    "Teal": [0.33, 0.73, 0.71, 1],
    "Sun": [0.99, 0.80, 0.32, 1],
    "Sky": [0.50, 0.68, 0.93, 1],
    "Stone": [0.82, 0.79, 0.75, 1],
    "Brick": [0.90, 0.58, 0.46, 1],
    "Flower": [0.98, 0.60, 0.72, 1],
}


class MapError(Exception):
    pass


def write_json(path, value):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        out.write(json.dumps(value, indent=2) + "\n")


def material_path(name):
    return f"materials/maps/{name}.json"


def round3(values):
    return [round(v, 3) for v in values]


# Rounded blocks by content path: every block of one size and roundness shares one mesh file.
BLOCKS = {}
# Divisions of each rounded edge: enough for a soft toy edge seen from the camera's height.
BLOCK_RINGS = 3


def rounded_block(size, roundness=None):
    """The content path of a rounded box of `size` (metres) whose edges are rounded by
    `roundness`; by default a little, and never more than a quarter of its thinnest side."""
    size = round3(size)
    if roundness is None:
        roundness = min(0.12, min(size) / 4)
    roundness = round(roundness, 3)
    path = "meshes/maps/block_{:g}x{:g}x{:g}_r{:g}.json".format(*size, roundness)
    BLOCKS[path] = {"kind": "roundedbox", "size": size, "roundness": roundness, "rings": BLOCK_RINGS}
    return path


class MapBuilder:
    """Collects one map's objects, the footprints that block walking, its doorways and markers."""

    def __init__(self, name, half_x, half_z, ground_material):
        self.name = name
        self.half_x = half_x
        self.half_z = half_z
        self.objects = []
        # Footprints (x0, x1, z0, z1) of everything characters cannot walk through.
        self.blocks = []
        # Doorways: (name, x, z, width, door rotation about y).
        self.passages = []
        self.markers = {kind: [] for kind in REQUIRED}
        self.objects.append({
            "name": "Ground",
            "tag": "Ground",
            "position": [0, -0.1, 0],
            "scale": [2 * half_x, 0.2, 2 * half_z],
            "components": [
                {"type": "MeshRenderer", "mesh": "mesh:box", "materials": [material_path(ground_material)]},
                {"type": "BoxCollider", "size": [1, 1, 1]},
                {"type": "NavSurface", "kind": "Walkable", "size": [1, 1, 1]},
            ],
        })
        # A meadow round the level, drawn only: the game camera looks ahead of the player from
        # behind, and near the far border it would otherwise see past the level into the sky.
        self.decor("Outside", (0, -0.15, 0), (2 * half_x + 2 * OUTSIDE_MARGIN, 0.2, 2 * half_z + 2 * OUTSIDE_MARGIN),
                   "Meadow", mesh="mesh:box")

    def solid(self, name, x, z, size, material, mesh=None, y=0.0, roundness=None):
        """A box-shaped obstacle standing on y (its bottom), footprint centred at (x, z): drawn
        (a rounded block unless `mesh` names a built-in shape scaled to `size`), hit by rays
        (layer 0, which the vision rays test) and cut out of the walk mesh."""
        sx, sy, sz = size
        self.blocks.append((x - sx / 2, x + sx / 2, z - sz / 2, z + sz / 2))
        item = {"name": name, "position": round3([x, y + sy / 2, z])}
        if mesh is None:
            mesh, box = rounded_block(size, roundness), round3(size)
        else:
            item["scale"], box = round3(size), [1, 1, 1]
        item["components"] = [
            {"type": "MeshRenderer", "mesh": mesh, "materials": [material_path(material)]},
            {"type": "BoxCollider", "size": box},
            {"type": "NavSurface", "kind": "Obstacle", "size": box},
        ]
        self.objects.append(item)

    def decor(self, name, position, size, material, mesh=None):
        """Drawn only: roofs, awnings, rugs, crowns above the trunks that block. A rounded block
        unless `mesh` names a built-in shape scaled to `size`."""
        item = {"name": name, "position": round3(position)}
        if mesh is None:
            mesh = rounded_block(size)
        else:
            item["scale"] = round3(size)
        item["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": [material_path(material)]}]
        self.objects.append(item)

    def wall(self, name, start, end, thickness, height, material, doorways=(), roundness=None):
        """An axis-aligned wall from `start` to `end` ((x, z) pairs sharing one coordinate), with
        openings of DOORWAY metres centred at the given distances from `start` (or (distance, width))."""
        (x0, z0), (x1, z1) = start, end
        along_x = z0 == z1
        if not along_x and x0 != x1:
            raise MapError(f"{self.name}: wall '{name}' must run along x or z")
        length = abs(x1 - x0) if along_x else abs(z1 - z0)
        direction = 1 if (x1 - x0 if along_x else z1 - z0) > 0 else -1
        openings = sorted((d, DOORWAY) if not isinstance(d, tuple) else d for d in doorways)
        cursor = 0.0
        pieces = []
        for index, (distance, width) in enumerate(openings):
            pieces.append((cursor, distance - width / 2))
            cursor = distance + width / 2
            centre = (x0 + direction * distance, z0) if along_x else (x0, z0 + direction * distance)
            # The door's leaves lie across the opening, along the wall.
            self.passages.append((f"{name} door {index + 1}", centre[0], centre[1], width, 0 if along_x else 90))
        pieces.append((cursor, length))
        for index, (a, b) in enumerate(pieces):
            if b - a <= 1e-6:
                continue
            middle = direction * (a + b) / 2
            if along_x:
                self.solid(f"{name} {index + 1}", x0 + middle, z0, (b - a, height, thickness), material,
                           roundness=roundness)
            else:
                self.solid(f"{name} {index + 1}", x0, z0 + middle, (thickness, height, b - a), material,
                           roundness=roundness)

    def border(self, thickness, height, material, roundness=None):
        """Walls just outside the ground on all four sides."""
        hx, hz, t = self.half_x, self.half_z, thickness
        self.solid("Border North", 0, hz + t / 2, (2 * hx + 2 * t, height, t), material, roundness=roundness)
        self.solid("Border South", 0, -hz - t / 2, (2 * hx + 2 * t, height, t), material, roundness=roundness)
        self.solid("Border East", hx + t / 2, 0, (t, height, 2 * hz), material, roundness=roundness)
        self.solid("Border West", -hx - t / 2, 0, (t, height, 2 * hz), material, roundness=roundness)

    def spawns(self, points):
        self.markers["Spawns"] = [(x, z, 0) for x, z in points]

    # --- the checks and the marker placement ---

    def clearance(self, x, z):
        """Distance from (x, z) to the nearest blocking footprint or the ground's edge."""
        best = min(self.half_x - abs(x), self.half_z - abs(z))
        for x0, x1, z0, z1 in self.blocks:
            dx = max(x0 - x, 0.0, x - x1)
            dz = max(z0 - z, 0.0, z - z1)
            best = min(best, math.hypot(dx, dz))
        return max(best, 0.0)

    def open_space(self):
        """The grid cells wide enough for a passage, and the cells joined to the first spawn."""
        columns = int(round(2 * self.half_x / CELL))
        rows = int(round(2 * self.half_z / CELL))
        self.columns, self.rows = columns, rows
        self.cell_clearance = [[self.clearance(-self.half_x + (i + 0.5) * CELL, -self.half_z + (j + 0.5) * CELL)
                                for j in range(rows)] for i in range(columns)]
        # Half a cell of slack, since the cell centres sample the space.
        wide = MIN_PASSAGE / 2 - CELL / 2
        start = self.cell_of(*self.markers["Spawns"][0][:2])
        joined = set()
        frontier = [start] if self.cell_clearance[start[0]][start[1]] >= wide else []
        joined.update(frontier)
        while frontier:
            i, j = frontier.pop()
            for ni, nj in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)):
                if 0 <= ni < columns and 0 <= nj < rows and (ni, nj) not in joined and \
                        self.cell_clearance[ni][nj] >= wide:
                    joined.add((ni, nj))
                    frontier.append((ni, nj))
        self.joined = joined

    def cell_of(self, x, z):
        i = min(max(int((x + self.half_x) / CELL), 0), self.columns - 1)
        j = min(max(int((z + self.half_z) / CELL), 0), self.rows - 1)
        return i, j

    def reachable(self, x, z):
        """Within a short step of the open space that joins the spawns."""
        reach = int(math.ceil((MIN_PASSAGE / 2) / CELL))
        ci, cj = self.cell_of(x, z)
        for i in range(ci - reach, ci + reach + 1):
            for j in range(cj - reach, cj + reach + 1):
                if (i, j) in self.joined:
                    cx = -self.half_x + (i + 0.5) * CELL
                    cz = -self.half_z + (j + 0.5) * CELL
                    if math.hypot(cx - x, cz - z) <= MIN_PASSAGE / 2:
                        return True
        return False

    def taken(self):
        return [(x, z) for kind in self.markers.values() for x, z, _ in kind]

    def place(self, kind, count, low=MARKER_CLEARANCE, high=math.inf):
        """Spreads `count` markers over open ground whose clearance lies in [low, high]: each
        next one as far from every marker so far as it can be (the same every run)."""
        candidates = []
        steps_x = int(2 * self.half_x / CANDIDATE_STEP)
        steps_z = int(2 * self.half_z / CANDIDATE_STEP)
        for i in range(1, steps_x):
            for j in range(1, steps_z):
                x = -self.half_x + i * CANDIDATE_STEP
                z = -self.half_z + j * CANDIDATE_STEP
                if low <= self.clearance(x, z) <= high and self.reachable(x, z):
                    candidates.append((x, z))
        others = self.taken()
        chosen = []
        for _ in range(count):
            best, best_gap = None, MARKER_SPACING
            for x, z in candidates:
                gap = min((math.hypot(x - ox, z - oz) for ox, oz in others), default=math.inf)
                if gap > best_gap + 1e-9:
                    best, best_gap = (x, z), gap
            if best is None:
                break
            chosen.append(best)
            others.append(best)
        self.markers[kind] = [(x, z, 0) for x, z in chosen]

    def check(self):
        """Raises MapError naming the fault when the map breaks a limit the game relies on."""
        for name, x, z, width, _ in self.passages:
            if width < MIN_PASSAGE:
                raise MapError(f"{self.name}: passage '{name}' is {width} m wide; characters need {MIN_PASSAGE} m")
        for kind, markers in self.markers.items():
            for index, (x, z, _) in enumerate(markers):
                label = f"'Markers/{kind}/{MARKER_NAMES[kind]} {index + 1}' at ({x}, {z})"
                if kind != "Doors" and self.clearance(x, z) < MARKER_CLEARANCE:
                    raise MapError(f"{self.name}: {label} stands within {MARKER_CLEARANCE} m of a wall")
                if not self.reachable(x, z):
                    raise MapError(f"{self.name}: {label} is not joined to the first spawn by a passage "
                                   f"at least {MIN_PASSAGE} m wide")
        for kind, required in REQUIRED.items():
            if len(self.markers[kind]) < required:
                raise MapError(f"{self.name}: {len(self.markers[kind])} markers in 'Markers/{kind}', "
                               f"the level records need {required}")

    def build(self):
        self.open_space()
        self.markers["Doors"] = [(x, z, rotation) for _, x, z, _, rotation in self.passages]
        self.place("Ponds", OFFERED["Ponds"], low=1.6)
        self.place("Speed", OFFERED["Speed"], low=1.3)
        # Big coins sit tucked against walls and obstacles, worth a detour.
        self.place("BigCoins", OFFERED["BigCoins"], high=1.2)
        self.place("Coins", OFFERED["Coins"])
        # Last, so that the item markers stay where they were; each next pad goes as far from
        # everything so far as it can, so the two pads of a pair stand well apart.
        self.place("Portals", 2 * len(PORTAL_PAIRS), low=1.3)
        self.check()
        if len(self.markers["Portals"]) < 2 * len(PORTAL_PAIRS):
            raise MapError(f"{self.name}: room for {len(self.markers['Portals'])} portal pads, "
                           f"{2 * len(PORTAL_PAIRS)} wanted")

    def scene(self):
        groups = []
        for kind in ["Coins", "BigCoins", "Doors", "Ponds", "Speed", "Spawns"]:
            children = []
            for index, (x, z, rotation) in enumerate(self.markers[kind]):
                marker = {"name": f"{MARKER_NAMES[kind]} {index + 1}", "position": round3([x, 0, z])}
                if rotation:
                    marker["rotation"] = [0, rotation, 0]
                children.append(marker)
            groups.append({"name": kind, "children": children})
        # The level generator draws each match's items from these lists.
        fields = {"Coins": "coinPositions", "BigCoins": "bigCoinPositions", "Doors": "doorPositions",
                  "Ponds": "pondPositions", "Speed": "speedPosition"}
        generator = {"type": "LevelGenerator"}
        for kind, field in fields.items():
            generator[field] = [{"ref": f"Markers/{kind}/{MARKER_NAMES[kind]} {index + 1}"}
                                for index in range(len(self.markers[kind]))]
        portals = []
        for pair, colour in enumerate(PORTAL_PAIRS):
            for end in range(2):
                x, z, _ = self.markers["Portals"][2 * pair + end]
                partner = f"Portals/Portal {colour} {2 - end}"
                portals.append({"name": f"Portal {colour} {end + 1}", "template": f"props/Portal{colour}",
                                "position": round3([x, 0, z]),
                                "overrides": [{"type": "Portal", "fields": {"destination": {"ref": partner}}}]})
        # The game's camera: high behind the first spawn, looking down on it, as on a phone.
        spawn_x, spawn_z, _ = self.markers["Spawns"][0]
        camera = {"position": round3([spawn_x, CAMERA_HEIGHT, spawn_z - CAMERA_BACK]), "rotation": [CAMERA_PITCH, 0, 0]}
        return {
            "settings": {"name": self.name},
            "objects": [
                {"name": "Navigation",
                 "components": [{"type": "NavSettings", "agentRadius": AGENT_RADIUS, "agentHeight": AGENT_HEIGHT}]},
                {"name": "Sun", "rotation": [55, -35, 0],
                 "components": [{"type": "DirectionalLight", "intensity": 0.95, "color": [1, 0.96, 0.88, 1]}]},
                {"name": "MainCamera", **camera,
                 "components": [{"type": "Camera", "fieldOfView": 55, "nearPlane": 0.3, "farPlane": 120}]},
                *self.shots(camera),
                {"name": "Level", "children": self.objects},
                {"name": "Markers", "children": groups},
                *self.interface(),
                *self.match(),
                {"name": "LevelGenerator", "components": [generator]},
                {"name": "Portals", "children": portals},
            ],
        }

    def shots(self, menu):
        """The four shots of a match, framed for a portrait screen, and the director that
        chooses among them. The menu shot (the scene camera's own place, behind the first
        spawn) ranks highest at load, so the level shows behind the home screen."""
        half = max(self.half_x, self.half_z)
        lens = {"fieldOfView": 55}
        return [
            # Follows and looks at the player from high behind, so a phone held upright sees
            # well ahead of the character.
            {"name": "PlayerCam", "components": [
                {"type": "VirtualCamera", "priority": 10, "followOffset": [0, CHASE_HEIGHT, -CHASE_BACK],
                 "followDamping": 0.15, "lookAtDamping": 0.1, **lens}]},
            # While the seeker waits: the whole level from above its south edge.
            {"name": "PlayerSeekCam", "position": round3([0, half * 1.9, -half * 1.25]), "rotation": [55, 0, 0],
             "components": [{"type": "VirtualCamera", "priority": 10, "fieldOfView": 60}]},
            # The end of the match: close, in front of the player, looking back at it.
            {"name": "PlayerWinCam", "components": [
                {"type": "VirtualCamera", "priority": 10, "followOffset": [0, END_HEIGHT, END_FRONT],
                 "followDamping": 0.3, "lookAtDamping": 0.2, **lens}]},
            {"name": "MenuCam", **menu, "components": [{"type": "VirtualCamera", "priority": 11, **lens}]},
            {"name": "CameraControls", "components": [
                {"type": "CameraControls", "playerCam": {"ref": "PlayerCam"}, "playerSeekCam": {"ref": "PlayerSeekCam"},
                 "playerWinCam": {"ref": "PlayerWinCam"}, "menuCam": {"ref": "MenuCam"}}]},
        ]

    def interface(self):
        """The floating joystick and the hint that points at it; the player's character hides
        both until its role starts. The placement on the canvas puts the stick where a press
        lands that no interface element takes, so the stick's area catches no presses itself;
        the stick shows only while a finger holds it."""
        stick = {"name": "Joystick", "components": [
            {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "FloatingJoystick", "background": {"ref": "Controls/Joystick/Background"},
             "handle": {"ref": "Controls/Joystick/Background/Handle"}, "handleRange": 1}], "children": [
            {"name": "Background", "active": False, "components": [
                {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [170, 170]},
                {"type": "Image", "picture": "pictures/ui/joystick_base.png", "raycastTarget": False}], "children": [
                {"name": "Handle", "components": [
                    {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [80, 80]},
                    {"type": "Image", "picture": "pictures/ui/joystick_handle.png", "raycastTarget": False}]}]}]}
        hint = {"name": "Tutorial", "tag": "Tutorial", "components": [
            {"type": "UiRect", "anchorMin": [0.5, 0.22], "anchorMax": [0.5, 0.22], "sizeDelta": [320, 150]}],
            "children": [
                {"name": "Hand", "components": [
                    {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                     "sizeDelta": [84, 84]},
                    {"type": "Image", "picture": "pictures/ui/hand.png", "raycastTarget": False}]},
                # A dark backing keeps the white words readable over the palest floors.
                {"name": "Back", "components": [
                    {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                     "sizeDelta": [250, 56]},
                    {"type": "Image", "picture": "pictures/ui/shade.json", "raycastTarget": False}]},
                {"name": "Text", "components": [
                    {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "anchoredPosition": [0, 2], "sizeDelta": [0, 56]},
                    {"type": "TextLabel", "text": "Drag to move", "fontSize": 34, "alignment": "Center",
                     "font": "fonts/Quicksand-Bold.ttf", "color": [1, 1, 1, 1]}]}]}
        placement = {"type": "GamePlayUIController", "JoyStickParent": {"ref": "Controls/Joystick"},
                     "JoyStickRect": {"ref": "Controls/Joystick/Background"}, "_mJoyStick": {"ref": "Controls/Joystick"},
                     "_mCanvas": {"ref": "Controls"}}
        return [{"name": "Controls", "components": [
            {"type": "Canvas", "drawMode": "ScreenOverlay", "scaling": "FitReference", "referenceSize": [540, 960],
             "heightWeight": 0.5},
            {"type": "UiRect"}, placement], "children": [stick, hint]}]

    def match(self):
        """The characters on their spawns and the match controller; the match clock is on the
        in-match screen."""
        spawns = self.markers["Spawns"]
        enemies = [f"Enemy {index}" for index in range(1, len(spawns))]
        player_x, player_z, _ = spawns[0]
        sight = SIGHT[self.name]
        player_overrides = [cone_reach(sight["playerCone"])]
        if "seekerSpeedBonus" in sight:
            player_overrides.append({"type": "PlayerControls", "fields": {"seekerSpeedBonus": sight["seekerSpeedBonus"]}})
        characters = [{"name": "Player", "template": "characters/Player", "position": round3([player_x, 0, player_z]),
                       "overrides": player_overrides}]
        enemy_overrides = [cone_reach(sight["enemyCone"])]
        if "enemySpeed" in sight:
            enemy_overrides.append({"type": "NavAgent", "fields": {"speed": sight["enemySpeed"]}})
        if "scanRadius" in sight:
            enemy_overrides.append({"type": "EnemyControls", "fields": {"scanRadius": sight["scanRadius"]}})
        for name, (x, z, _) in zip(enemies, spawns[1:]):
            characters.append({"name": name, "template": "characters/Enemy", "position": round3([x, 0, z]),
                               "overrides": enemy_overrides})
        manager = {"name": "GameManager", "components": [
            {"type": "GameManager", "player": {"ref": "Player"}, "enemies": [{"ref": name} for name in enemies]}]}
        return [*characters, manager]


def cone_reach(metres):
    """The override of a character's vision cone's reach: its light's range is what the rays test."""
    return {"path": "RedZone", "type": "SpotLight", "fields": {"range": metres}}


def garden():
    """Garden rooms cut by hedges with gates: a shed in the north-west and south-east rooms, an
    orchard in the north-east, vegetable beds and bushes in the south-west."""
    m = MapBuilder("Level 1", 13, 13, "Grass")
    m.border(0.8, 1.6, "Hedge", roundness=HEDGE_ROUNDNESS)
    m.wall("Hedge West Room", (-13, 3), (-2, 3), 0.7, 1.6, "Hedge", doorways=[5], roundness=HEDGE_ROUNDNESS)
    m.wall("Hedge West Room Side", (-2, 3), (-2, 9), 0.7, 1.6, "Hedge", doorways=[3], roundness=HEDGE_ROUNDNESS)
    m.wall("Hedge South Room", (3, -13), (3, -1), 0.7, 1.6, "Hedge", doorways=[6], roundness=HEDGE_ROUNDNESS)
    m.wall("Hedge South Room Top", (3, -1), (13, -1), 0.7, 1.6, "Hedge", doorways=[6], roundness=HEDGE_ROUNDNESS)
    m.wall("Hedge Orchard", (8, 13), (8, 3), 0.7, 1.6, "Hedge", doorways=[5], roundness=HEDGE_ROUNDNESS)
    for name, x, z in [("Shed North", -8.5, 9), ("Shed South", 8.5, -8)]:
        m.solid(name, x, z, (3.6, 2.2, 2.8), "Wood")
        m.decor(f"{name} Roof", [x, 2.35, z], [4.0, 0.3, 3.2], "Roof")
        m.decor(f"{name} Door", [x, 0.9, z - 1.42], [1.0, 1.8, 0.06], "DarkWood")
    for index, (x, z) in enumerate([(5.5, 7.5), (11, 5.5), (5.5, 11), (11, 10.5), (-6.5, -5), (-10, -9.5)]):
        m.solid(f"Tree {index + 1} Trunk", x, z, (0.5, 1.6, 0.5), "DarkWood", mesh="mesh:cylinder")
        m.decor(f"Tree {index + 1} Crown", [x, 2.2, z], [2.0, 1.8, 2.0], "Leaf", mesh="mesh:sphere")
    for index, (x, z) in enumerate([(-1.5, -6), (-5, 0), (0.5, 7), (-9.5, -3), (10.5, 2)]):
        m.solid(f"Bush {index + 1}", x, z, (1.5, 1.4, 1.5), "Leaf", mesh="mesh:sphere")
    for index, (x, z) in enumerate([(-9, -6.5), (-5, -9.5), (-1, -10.5)]):
        m.solid(f"Bed {index + 1}", x, z, (2.8, 0.35, 1.2), "DarkWood")
        m.decor(f"Bed {index + 1} Flowers", [x, 0.45, z], [2.5, 0.2, 0.9], "Flower")
    m.decor("Path", [0, 0.005, 0], [3, 0.01, 20], "Sand")
    m.spawns([(0, 0), (-6, 6), (6, 2), (-8, -1), (8.5, -11.3), (-2, -3)])
    return m


def house():
    """Six rooms in a three-by-two plan, joined by seven doorways: sitting room, kitchen and
    bedroom at the back, playroom, bathroom and study at the front, each with furniture to hide
    behind."""
    m = MapBuilder("Level 2", 13, 11, "Floor")
    m.border(0.4, WALL_HEIGHT + 0.2, "Cream")
    m.wall("Wall West", (-4.5, 11), (-4.5, -11), 0.3, WALL_HEIGHT, "Cream", doorways=[5.5, 16.5])
    m.wall("Wall East", (4.5, 11), (4.5, -11), 0.3, WALL_HEIGHT, "Cream", doorways=[5.5, 16.5])
    m.wall("Wall Middle", (-13, 0), (13, 0), 0.3, WALL_HEIGHT, "Cream", doorways=[4, 13, 22])
    # Sitting room, back left.
    m.solid("Sofa", -9, 7, (3.0, 1.0, 1.1), "Teal")
    m.solid("Bookcase", -12.4, 3.5, (0.8, 2.0, 2.6), "DarkWood")
    m.decor("Sitting Rug", [-8.5, 0.01, 4.5], [4, 0.02, 3], "Rug")
    # Kitchen, back middle.
    m.solid("Counter", -1, 10.3, (5.0, 1.0, 1.0), "Stone")
    m.solid("Fridge", 3.3, 10.2, (1.2, 2.1, 1.1), "Cream")
    m.solid("Kitchen Island", 0, 5.5, (2.6, 1.0, 1.4), "Wood")
    # Bedroom, back right.
    m.solid("Bed", 9.5, 8.3, (2.4, 0.7, 3.2), "Sky")
    m.decor("Bed Pillow", [9.5, 0.8, 9.6], [1.8, 0.2, 0.5], "Cream")
    m.solid("Wardrobe", 12.3, 3.2, (1.0, 2.2, 2.0), "Wood")
    # Playroom, front left.
    m.solid("Toy Chest", -11.5, -8.5, (1.8, 1.2, 1.2), "Sun")
    m.solid("Shelf", -8, -10.4, (3.0, 1.8, 0.8), "DarkWood")
    m.solid("Block Tower", -8.5, -4, (1.2, 1.6, 1.2), "Roof")
    # Bathroom, front middle.
    m.solid("Bathtub", 1.8, -9.9, (2.6, 0.8, 1.4), "Cream")
    m.solid("Cabinet", -3.5, -8, (1.2, 2.0, 0.8), "Teal")
    m.decor("Bath Mat", [0.5, 0.01, -6], [2, 0.02, 1.2], "Sky")
    # Study, front right.
    m.solid("Desk", 9, -9.8, (2.6, 1.1, 1.4), "Wood")
    m.solid("Study Shelf", 12.4, -4, (0.8, 2.0, 3.0), "DarkWood")
    m.solid("Armchair", 7.5, -3.5, (1.3, 1.3, 1.3), "Roof")
    m.spawns([(0, 2.5), (-9, 3), (9, 3), (-7, -6), (0, -3), (7, -7)])
    return m


def market():
    """A square of stalls in two rows with crates stacked at the sides, and an open-topped hall
    in the middle with six doorways."""
    m = MapBuilder("Level 3", 14, 12, "Paving")
    m.border(0.6, 1.6, "Brick")
    m.wall("Hall North", (-5, 3), (5, 3), 0.3, WALL_HEIGHT, "Cream", doorways=[2.5, 7.5])
    m.wall("Hall South", (-5, -3), (5, -3), 0.3, WALL_HEIGHT, "Cream", doorways=[2.5, 7.5])
    m.wall("Hall West", (-5, -3.15), (-5, 3.15), 0.3, WALL_HEIGHT, "Cream", doorways=[3.15])
    m.wall("Hall East", (5, -3.15), (5, 3.15), 0.3, WALL_HEIGHT, "Cream", doorways=[3.15])
    # No roof: the camera looks down into the hall, where characters hide behind its walls.
    for index, (x, z) in enumerate([(-5, 3), (5, 3), (-5, -3), (5, -3)]):
        m.decor(f"Hall Corner {index + 1}", [x, WALL_HEIGHT + 0.1, z], [0.6, 0.2, 0.6], "Roof")
    m.solid("Hall Counter", 0, 0, (2.4, 1.0, 1.0), "Wood")
    awnings = ["Roof", "Sun", "Teal", "Sky", "Flower"]
    for row, (z, back) in enumerate([(8, 0.6), (-8, -0.6)]):
        for column, x in enumerate([-10, -5, 0, 5, 10]):
            name = f"Stall {row * 5 + column + 1}"
            m.solid(f"{name} Counter", x, z, (2.6, 1.0, 1.0), "Wood")
            m.solid(f"{name} Back", x, z + back, (2.6, 2.2, 0.2), "DarkWood")
            m.decor(f"{name} Awning", [x, 2.35, z + back / 2], [2.9, 0.12, 1.7], awnings[(column + row) % 5])
    for index, (x, z, high) in enumerate([(-11.5, -2.5, True), (-11.5, 2.5, False), (-8.5, 0, True),
                                          (11.5, 2.5, True), (11.5, -2.5, False), (8.5, 0, False)]):
        m.solid(f"Crate {index + 1}", x, z, (1.2, 1.2, 1.2), "Wood")
        if high:
            m.decor(f"Crate {index + 1} Top", [x, 1.65, z], [0.9, 0.9, 0.9], "DarkWood")
    m.spawns([(0, 5), (-7, 5), (7, -5), (-7, -5), (7, 5), (0, -1.5)])
    return m


def materials():
    for name, colour in PALETTE.items():
        write_json(material_path(name), {"color": colour, "lit": True, "transparent": False})


def main():
    maps = [garden(), house(), market()]
    try:
        for m in maps:
            m.build()
    except MapError as error:
        print(f"make_maps: {error}; nothing written", file=sys.stderr)
        return 1
    materials()
    for path, block in sorted(BLOCKS.items()):
        write_json(path, block)
    for m in maps:
        write_json(f"scenes/{m.name}.json", m.scene())
        counts = ", ".join(f"{len(v)} {k}" for k, v in m.markers.items())
        print(f"make_maps: {m.name}: {counts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
