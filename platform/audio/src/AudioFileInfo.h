#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace lantern {

// What the headers of a sound file say about it.
struct AudioFileInfo {
    // [Units: s]
    double lengthSeconds = 0;
    int channels = 0;
    // [Units: Hz]
    int frequency = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the frame size and rate, the "data" chunk's size the frame
// count. A data chunk that claims more bytes than the file holds counts what is there.
bool ReadWavInfo(std::istream& in, AudioFileInfo& info, std::string& error);
// Ogg Vorbis or Opus: the identification header gives channels and rate, the granule position
// of the stream's last complete page the sample count. A cut-off last page is left out.
bool ReadOggInfo(std::istream& in, AudioFileInfo& info, std::string& error);

// Little-endian fields of a byte buffer; the caller checks the bounds.
inline uint32_t ReadU16(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8);
}
inline uint32_t ReadU32(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
inline uint64_t ReadU64(const unsigned char* bytes) {
    return ReadU32(bytes) | (static_cast<uint64_t>(ReadU32(bytes + 4)) << 32);
}

} // namespace lantern
