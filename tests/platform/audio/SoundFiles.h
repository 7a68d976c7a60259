/*
 * Builds small WAV files as byte strings, so that tests need no recorded sounds, and reads files
 * back as raw bytes. WavBytes joins a format chunk and a zero-filled data chunk and wraps them
 * with Riff; the little-endian helpers below write the numbers.
 */
#pragma once

#include "support/ScratchFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lantern {

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first: 8000 is 0x1F40 and becomes 40 1F. Bits above the lowest 16 are dropped.
inline std::string Le16(uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
inline std::string Le32(uint32_t value) {
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}
inline std::string Le64(uint64_t value) {
    return Le32(static_cast<uint32_t>(value)) + Le32(static_cast<uint32_t>(value >> 32));
}

inline std::string Chunk(std::string_view id, std::string_view body) {
    std::string chunk = std::string(id) + Le32(static_cast<uint32_t>(body.size())) + std::string(body);
    // Chunks are padded to an even length, but the size field leaves the padding out: a body of 3
    // bytes stores size 3 and takes 12 bytes in all.
    if (body.size() % 2 == 1) {
        chunk += '\0';
    }
    return chunk;
}

inline std::string FormatChunk(int encoding, int channels, int rate, int bits) {
    // Bytes per sample frame: one channel of 16 bits gives 2, so a rate of 8000 means 16000 bytes
    // per second.
    const int blockAlign = channels * bits / 8;
    return Chunk("fmt ", Le16(encoding) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) +
                             Le16(blockAlign) + Le16(bits));
}

inline std::string Riff(std::string_view chunks) {
    // The 4 counts the WAVE tag; the size excludes the RIFF tag and itself.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + std::string(chunks);
}

// A silent WAV file of `frames` sample frames.
inline std::string WavBytes(int channels, int rate, int bits, int frames, int encoding = 1) {
    return Riff(FormatChunk(encoding, channels, rate, bits) +
                Chunk("data", std::string(static_cast<size_t>(frames) * channels * bits / 8, '\0')));
}

} // namespace lantern
