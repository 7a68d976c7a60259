#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

TEST(Utf8Test, TellsWellFormedTextFromEveryKindOfBadSequence) {
    struct Case {
        const char* name;
        std::string text;
        bool good;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"plain", "Level 1", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xAE", true},
        {"the last code point", "\xF4\x8F\xBF\xBF", true},
        {"a byte with nothing before", "\x80", false},
        {"a lead byte at the end", "ab\xC3", false},
        {"a lead byte before plain text", "\xE2\x82z", false},
        {"an overlong two-byte form", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"an overlong four-byte form", "\xF0\x80\x80\xAF", false},
        {"a surrogate half", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a byte that starts nothing", "\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.good) << c.name;
    }
}

} // namespace
} // namespace lantern
