/*
 * Finds the channels, rate and length of an Ogg Vorbis or Opus file without decoding any sound.
 * The first page supplies the stream's serial number and its identification packet. ReadOggInfo
 * then hops from page header to page header and keeps the last sample position of that stream,
 * from which the length follows. Failures return false with a reason in the error string, and info
 * may already be partly filled by then.
 */
#include "AudioFileInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lantern {

namespace {

constexpr size_t PAGE_HEADER_SIZE = 27;
constexpr unsigned char BEGINNING_OF_STREAM = 0x02;
// Opus always decodes at this rate; its granule positions count samples at it.
constexpr int OPUS_RATE = 48000;

struct OggPage {
    unsigned char headerType = 0;
    int64_t granule = -1;
    uint32_t serial = 0;
    uint64_t bodyOffset = 0;
    uint64_t bodySize = 0;
};

bool ReadBytes(std::istream& in, unsigned char* into, std::streamsize count) {
    in.read(reinterpret_cast<char*>(into), count);
    return in.gcount() == count;
}

// The page at `offset`; false when no whole page starts there.
bool ReadPage(std::istream& in, uint64_t offset, uint64_t fileSize, OggPage& page) {
    unsigned char header[PAGE_HEADER_SIZE];
    // A read that ran past the end leaves failure bits set, and seeking would fail until they are
    // cleared.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!ReadBytes(in, header, PAGE_HEADER_SIZE) || std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) {
        return false;
    }
    // One byte holds the segment count, so it cannot exceed the 255 entries of the lacing table.
    const int segmentCount = header[26];
    unsigned char lacing[255];
    if (!ReadBytes(in, lacing, segmentCount)) {
        return false;
    }
    page.headerType = header[5];
    page.granule = static_cast<int64_t>(ReadU64(header + 6));
    page.serial = ReadU32(header + 14);
    page.bodyOffset = offset + PAGE_HEADER_SIZE + segmentCount;
    page.bodySize = 0;
    for (int i = 0; i < segmentCount; ++i) {
        // The body size is the sum of the lacing values: 255, 255 and 10 make 520 bytes. With
        // three segments the body starts 30 bytes into the page and the next page 550 bytes in.
        page.bodySize += lacing[i];
    }
    return page.bodyOffset + page.bodySize <= fileSize;
}

// Channels, rate and the samples to skip at the start, from the first packet of the stream.
bool ReadIdentification(const std::vector<unsigned char>& packet, AudioFileInfo& info, int64_t& preSkip,
                        std::string& error) {
    if (packet.size() >= 16 && std::memcmp(packet.data(), "\x01vorbis", 7) == 0) {
        info.channels = packet[11];
        info.frequency = static_cast<int>(ReadU32(packet.data() + 12));
        preSkip = 0;
    } else if (packet.size() >= 19 && std::memcmp(packet.data(), "OpusHead", 8) == 0) {
        info.channels = packet[9];
        info.frequency = OPUS_RATE;
        preSkip = ReadU16(packet.data() + 10);
    } else {
        error = "the Ogg stream is neither Vorbis nor Opus";
        return false;
    }
    if (info.channels == 0 || info.frequency <= 0) {
        error = "the Ogg identification header has no channels or no rate";
        return false;
    }
    return true;
}

} // namespace

bool ReadOggInfo(std::istream& in, AudioFileInfo& info, std::string& error) {
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    OggPage first;
    if (!ReadPage(in, 0, fileSize, first) || (first.headerType & BEGINNING_OF_STREAM) == 0) {
        error = "not an Ogg file";
        return false;
    }
    // Only the start of the packet is needed, so at most 64 bytes are read however large the page
    // is.
    std::vector<unsigned char> packet(std::min<uint64_t>(first.bodySize, 64));
    in.seekg(static_cast<std::streamoff>(first.bodyOffset));
    int64_t preSkip = 0;
    if (!ReadBytes(in, packet.data(), static_cast<std::streamsize>(packet.size())) ||
        !ReadIdentification(packet, info, preSkip, error)) {
        // A short read sets no message of its own, so error must be empty on entry for this text
        // to appear.
        if (error.empty()) {
            error = "the Ogg identification header is cut off";
        }
        return false;
    }
    // Walk every whole page; the last granule position of the first stream is its sample count.
    int64_t lastGranule = 0;
    OggPage page = first;
    uint64_t offset = 0;
    while (ReadPage(in, offset, fileSize, page)) {
        // Pages of other streams are skipped, as are those with a granule of -1, which marks a
        // page on which no packet ends.
        if (page.serial == first.serial && page.granule >= 0) {
            lastGranule = page.granule;
        }
        offset = page.bodyOffset + page.bodySize;
    }
    // For Opus, a last granule of 48312 with a pre-skip of 312 leaves 48000 samples, or one
    // second. A stream no longer than its pre-skip gets length 0 instead of a negative one.
    const int64_t samples = lastGranule > preSkip ? lastGranule - preSkip : 0;
    info.lengthSeconds = static_cast<double>(samples) / info.frequency;
    return true;
}

} // namespace lantern
