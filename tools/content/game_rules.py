"""The game's rule numbers as the code has them, read from rules/GameConfig.h, so that the content
generators never restate a layer or a countdown length of their own:

    from game_rules import HIDER_LAYER, SEEKER_LAYER

Every `static constexpr` whole number or float of the header becomes a name of this module; the
five that the header keeps private behind accessors (the timings and the role layers) too.
"""
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rules", "GameConfig.h")

# `static constexpr int32_t SEEKING_TIME = 5;` or `static constexpr float BOOST_CONE_RANGE = 0.5f;`
CONSTANT = re.compile(r"static constexpr (int32_t|float) ([A-Z_]+) = (-?[0-9.]+)f?;")


def read_rules(path=HEADER):
    """The header's constants by name: ints as int, floats as float."""
    with open(path, encoding="utf-8") as header:
        text = header.read()
    rules = {}
    for kind, name, value in CONSTANT.findall(text):
        rules[name] = int(value) if kind == "int32_t" else float(value)
    if not rules:
        raise SystemExit(f"game_rules: no constants found in {path}")
    return rules


globals().update(read_rules())
