#include "core/Utf8.h"

#include <cstdint>

namespace lantern {

namespace {

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence that `lead` starts, and the range its second byte must lie in:
// the narrower ranges are what rule out overlong forms, surrogates and code points past
// U+10FFFF. 0 for a byte that starts no sequence.
int SequenceLength(uint8_t lead, uint8_t& secondLow, uint8_t& secondHigh) {
    secondLow = 0x80;
    secondHigh = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
        return 4;
    }
    return 0;
}

} // namespace

bool IsUtf8(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        uint8_t secondLow = 0;
        uint8_t secondHigh = 0;
        const int length = SequenceLength(static_cast<uint8_t>(text[at]), secondLow, secondHigh);
        if (length == 0 || text.size() - at < static_cast<size_t>(length)) {
            return false;
        }
        if (length > 1) {
            const auto second = static_cast<uint8_t>(text[at + 1]);
            if (second < secondLow || second > secondHigh) {
                return false;
            }
            for (int i = 2; i < length; ++i) {
                if (!IsContinuation(static_cast<uint8_t>(text[at + i]))) {
                    return false;
                }
            }
        }
        at += length;
    }
    return true;
}

} // namespace lantern
