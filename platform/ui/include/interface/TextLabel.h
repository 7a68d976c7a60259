#pragma once

#include "core/EnumNames.h"

#include <array>

#include "core/TypeRegistry.h"
#include "interface/Graphic.h"

#include <string>

namespace lantern {

// Where the text sits in its element's rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

inline auto EnumNames(TextAlignment) {
    return std::to_array<EnumName<TextAlignment>>({
        {"TopLeft", TextAlignment::TopLeft},
        {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},
        {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},
        {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},
        {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight},
    });
}

// A line or paragraph of text in its element's rectangle.
//
// Labels do not catch pointers unless asked to: a caption over a button leaves the press to
// the button, and a label over the play area leaves it to the game.
class TextLabel : public Graphic {
public:
    static void Describe(TypeBuilder<TextLabel>& type) {
        type.Name("TextLabel")
            .Base<Graphic>()
            .Field("text", &TextLabel::text)
            .Field("fontSize", &TextLabel::fontSize)
            .Field("font", &TextLabel::font)
            .Field("alignment", &TextLabel::alignment);
    }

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
