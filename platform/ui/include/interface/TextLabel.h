#pragma once

#include "interface/Graphic.h"

#include <string>

namespace lantern {

// Where the text sits in its element's rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line or paragraph of text in its element's rectangle.
//
// Labels do not catch pointers unless asked to: a caption over a button leaves the press to
// the button, and a label over the play area leaves it to the game.
class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    // [Units: units, Limit: > 0] height of a line of text.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    // Content path of a TrueType font ("fonts/Quicksand-Bold.ttf"); empty: the interface's
    // default font.
    std::string font;
};

} // namespace lantern
