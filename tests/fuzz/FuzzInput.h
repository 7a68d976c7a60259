#pragma once

#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lantern {

// The readers take their bytes from files, as the game does, so each input is written to a
// file in a scratch folder that lasts as long as the program.
inline const ScratchFolder& FuzzFolder() {
    static const ScratchFolder folder;
    return folder;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the input to `name` inside the scratch folder and returns the file's full path.
inline std::string WriteFuzzFile(std::string_view name, const uint8_t* data, size_t size) {
    return FuzzFolder().Write(name, AsText(data, size));
}

} // namespace lantern
