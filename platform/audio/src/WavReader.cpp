/*
 * Finds the channels, rate and length of a WAV file from its chunk headers, without reading the
 * samples. After checking the RIFF header, ReadWavInfo walks the chunks until it has seen both
 * format and data, in either order, and skips the rest by size. The length is the number of whole
 * frames divided by the rate.
 */
#include "AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace lantern {

namespace {

constexpr uint32_t FORMAT_PCM = 1;
constexpr uint32_t FORMAT_FLOAT = 3;
constexpr uint32_t FORMAT_ALAW = 6;
constexpr uint32_t FORMAT_MULAW = 7;
constexpr uint32_t FORMAT_EXTENSIBLE = 0xFFFE;

bool ReadBytes(std::istream& in, unsigned char* into, std::streamsize count) {
    in.read(reinterpret_cast<char*>(into), count);
    return in.gcount() == count;
}

// Formats whose block is one sample frame, so the data size tells the length exactly.
bool IsFrameFormat(uint32_t format) {
    return format == FORMAT_PCM || format == FORMAT_FLOAT || format == FORMAT_ALAW ||
           format == FORMAT_MULAW || format == FORMAT_EXTENSIBLE;
}

} // namespace

bool ReadWavInfo(std::istream& in, AudioFileInfo& info, std::string& error) {
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char riff[12];
    if (!ReadBytes(in, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    bool haveData = false;
    uint32_t blockAlign = 0;
    uint64_t dataBytes = 0;
    uint64_t position = 12;
    // At least eight bytes must remain for a chunk header. This also keeps body within the file,
    // so the subtraction for the data size cannot wrap around.
    while (!(haveFormat && haveData) && position + 8 <= fileSize) {
        unsigned char header[8];
        in.clear();
        in.seekg(static_cast<std::streamoff>(position));
        if (!ReadBytes(in, header, 8)) {
            break;
        }
        // Widened to 64 bits so that adding a size near the 32-bit limit to the position cannot
        // overflow.
        const uint64_t size = ReadU32(header + 4);
        const uint64_t body = position + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || !ReadBytes(in, format, 16)) {
                error = "the 'fmt ' chunk is too short";
                return false;
            }
            const uint32_t encoding = ReadU16(format);
            if (!IsFrameFormat(encoding)) {
                error = "unsupported WAV encoding " + std::to_string(encoding) + " (use PCM or float)";
                return false;
            }
            info.channels = static_cast<int>(ReadU16(format + 2));
            info.frequency = static_cast<int>(ReadU32(format + 4));
            blockAlign = ReadU16(format + 12);
            if (info.channels == 0 || info.frequency <= 0 || blockAlign == 0) {
                error = "the 'fmt ' chunk has no channels, no rate or no frame size";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // A header may claim more data than the file holds, as when it was cut short; only the
            // bytes present count.
            dataBytes = std::min(size, fileSize - body);
            haveData = true;
        }
        // Chunks are padded to an even size.
        position = body + size + (size & 1);
    }
    if (!haveFormat) {
        error = "no 'fmt ' chunk";
        return false;
    }
    if (!haveData) {
        error = "no 'data' chunk";
        return false;
    }
    // The integer division drops an incomplete last frame. At 44100 Hz with 4-byte frames, 176402
    // bytes give 44100 frames, exactly one second.
    info.lengthSeconds = static_cast<double>(dataBytes / blockAlign) / info.frequency;
    return true;
}

} // namespace lantern
