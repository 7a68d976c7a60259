/*
 * Checks how sound files become AudioClip objects with a length, channel count and frequency, and
 * how unusable files are refused. Most tests build WAV or Ogg bytes in memory, write them to a
 * scratch folder through LoadBytes and read them back with LoadAudioClip; one reads an Ogg file
 * kept with the tests. A refusal is a null clip plus an error text, so the tests check both. The
 * Ogg helpers write only as much of a stream as reading its headers takes.
 */
#include "audio/AudioClip.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// The asset path ("sounds/" plus the name) differs from the path on disk, so a check of clip->path
// shows which of the two the clip keeps.
std::shared_ptr<AudioClip> LoadBytes(const ScratchFolder& folder, const std::string& name,
                                     const std::string& bytes, std::string& error) {
    std::string file = folder.Write(name, bytes);
    return LoadAudioClip(AssetFile{"sounds/" + name, file}, error);
}

TEST(AudioClipTest, WavLengthComesFromTheFormatAndDataChunks) {
    struct Case {
        int encoding, channels, rate, bits, frames;
        float length;
    };
    // Length is frames divided by rate, whatever the channels and bits: 66150 / 22050 = 3 s.
    // Encoding 1 is integer PCM and 3 is floating point. A file with no frames is still a valid
    // clip, of length 0.
    const Case cases[] = {
        {1, 1, 8000, 16, 4000, 0.5f},    {1, 2, 44100, 16, 22050, 0.5f}, {1, 1, 22050, 8, 66150, 3.0f},
        {3, 2, 48000, 32, 12000, 0.25f}, {1, 1, 8000, 16, 0, 0.0f},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string error;
        auto clip =
            LoadBytes(folder, "Tone.wav", WavBytes(c.channels, c.rate, c.bits, c.frames, c.encoding), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_NEAR(clip->lengthSeconds, c.length, 1e-6)
            << c.channels << " ch " << c.rate << " Hz " << c.bits;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->frequency, c.rate);
    }
}

TEST(AudioClipTest, WavSkipsOtherChunksWithTheirPaddingAndNamesTheClip) {
    ScratchFolder folder;
    // The 3-byte and 5-byte chunks have odd sizes, so RIFF puts a padding byte after each; a
    // reader stepping by the size alone would miss the next chunk header. The 8000 data bytes are
    // 4000 frames of 16-bit mono, 0.5 s.
    std::string bytes = Riff(Chunk("LIST", "abc") + FormatChunk(1, 1, 8000, 16) + Chunk("cue ", "12345") +
                             Chunk("data", std::string(8000, '\0')));
    std::string error;
    // The upper-case extension must be recognised as well; the clip's name drops it while the path
    // keeps it as written.
    auto clip = LoadBytes(folder, "Click.WAV", bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->lengthSeconds, 0.5f, 1e-6);
    EXPECT_EQ(clip->name, "Click");
    EXPECT_EQ(clip->path, "sounds/Click.WAV");
}

TEST(AudioClipTest, WavWhoseDataIsCutOffCountsWhatIsThere) {
    ScratchFolder folder;
    std::string bytes = WavBytes(1, 8000, 16, 8000);
    // The chunk header still declares 16000 bytes, which would give 1 s. The 8000 bytes present
    // are 4000 frames, hence 0.5 s.
    bytes.resize(bytes.size() - 8000); // half of the 16000 data bytes remain
    std::string error;
    auto clip = LoadBytes(folder, "Cut.wav", bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->lengthSeconds, 0.5f, 1e-6);
}

TEST(AudioClipTest, BadSoundFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The extension picks the reader: the same text is refused as not RIFF under .wav and as not
    // Ogg under .ogg.
    const Case cases[] = {
        {"Text.wav", "hello, not a sound", "not a RIFF/WAVE file"},
        {"NoFormat.wav", Riff(Chunk("data", std::string(100, '\0'))), "no 'fmt ' chunk"},
        {"NoData.wav", Riff(FormatChunk(1, 1, 8000, 16)), "no 'data' chunk"},
        {"NoChannels.wav", WavBytes(0, 8000, 16, 10), "no channels"},
        {"Adpcm.wav", WavBytes(1, 8000, 16, 10, 2), "unsupported WAV encoding 2"},
        {"Tone.mp3", "ID3", "unknown sound format '.mp3'"},
        {"Text.ogg", "hello, not a sound", "not an Ogg file"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadBytes(folder, c.name, c.bytes, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // LoadBytes would create the file, so this calls LoadAudioClip with a path that was never
    // written.
    EXPECT_EQ(LoadAudioClip(AssetFile{"sounds/Missing.wav", (folder.path / "Missing.wav").string()}, error),
              nullptr);
    EXPECT_NE(error.find("Missing.wav: cannot be read"), std::string::npos) << error;
}

TEST(AudioClipTest, OggVorbisLengthComesFromTheLastPage) {
    std::string error;
    auto clip = LoadAudioClip(AssetFile{"Tone750ms.ogg", LANTERN_TEST_DIR "/Tone750ms.ogg"}, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->lengthSeconds, 0.75f, 1e-6);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 8000);
}

// One Ogg page; the checksum is left zero because only the headers are read.
std::string OggPage(int headerType, int64_t granule, uint32_t serial, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(headerType);
    // Granule position, stream serial, page sequence number and checksum, all little-endian. The
    // sequence number is 0 on every page, so these streams load only while the reader does not
    // check it.
    page += Le64(static_cast<uint64_t>(granule)) + Le32(serial) + Le32(0) + Le32(0);
    std::string lacing;
    size_t left = body.size();
    // The segment table ends with the first value below 255: a body of 300 bytes gives 255, 45,
    // one of 255 gives 255, 0, and an empty one a single 0. Hence the loop runs at least once. The
    // cast in its condition matters where char is signed, as the stored byte then reads as -1.
    do {
        size_t segment = std::min<size_t>(left, 255);
        lacing += static_cast<char>(segment);
        left -= segment;
    } while (lacing.back() == static_cast<char>(255));
    // The segment count is a single byte, so a body may have at most 65024 bytes (254 full
    // segments and one of 254).
    page += static_cast<char>(lacing.size());
    return page + lacing + body;
}

std::string VorbisIdentification(int channels, uint32_t rate) {
    // Packet type 1 and "vorbis", then version, channels and rate. The 14 zero bytes stand in the
    // place of the three bitrates, the block sizes and the framing byte.
    return std::string("\x01vorbis", 7) + Le32(0) + static_cast<char>(channels) + Le32(rate) +
           std::string(14, '\0');
}

std::string OpusHead(int channels, uint32_t preSkip) {
    // The 44100 is only the rate of the original input. Opus granules count at 48000 Hz, which is
    // why the Opus case expects a frequency of 48000.
    return std::string("OpusHead") + '\x01' + static_cast<char>(channels) + Le16(preSkip) + Le32(44100) +
           std::string(3, '\0');
}

TEST(AudioClipTest, OggWalksPagesOfItsOwnStreamAndLeavesACutOffPageOut) {
    const std::string audio(300, 'x');
    // Header type 2 marks the first page of a stream and 4 the last. Granule -1 means that no
    // packet ends on the page, so it must not be taken as a position. The last granule gives 24000
    // / 16000 = 1.5 s.
    const std::string vorbis = OggPage(2, 0, 7, VorbisIdentification(2, 16000)) + OggPage(0, -1, 7, audio) +
                               OggPage(0, 8000, 7, audio) + OggPage(4, 24000, 7, audio);
    // Serial 9 marks a different stream; if its granule of 999999 were counted, the length would
    // be far beyond 1.5 s.
    const std::string anotherStreamAfter = OggPage(2, 0, 9, OpusHead(1, 0)) + OggPage(4, 999999, 9, audio);
    struct Case {
        const char* what;
        std::string bytes;
        float length;
        int channels;
        int frequency;
    };
    // Losing one byte makes the last page incomplete, so the granule before it counts: 8000 /
    // 16000 = 0.5 s. For Opus the pre-skip comes off first: (48312 - 312) / 48000 = 1 s.
    const Case cases[] = {
        {"whole file", vorbis, 1.5f, 2, 16000},
        {"another stream after it", vorbis + anotherStreamAfter, 1.5f, 2, 16000},
        {"last page cut off", vorbis.substr(0, vorbis.size() - 1), 0.5f, 2, 16000},
        {"opus with pre-skip", OggPage(2, 0, 1, OpusHead(1, 312)) + OggPage(4, 48312, 1, audio), 1.0f, 1,
         48000},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string error;
        auto clip = LoadBytes(folder, "Stream.ogg", c.bytes, error);
        ASSERT_NE(clip, nullptr) << c.what << ": " << error;
        EXPECT_NEAR(clip->lengthSeconds, c.length, 1e-6) << c.what;
        EXPECT_EQ(clip->channels, c.channels) << c.what;
        EXPECT_EQ(clip->frequency, c.frequency) << c.what;
    }
    std::string error;
    // The page itself is well formed; only the codec named in its first packet is unknown.
    EXPECT_EQ(LoadBytes(folder, "Speex.ogg", OggPage(2, 0, 1, "Speex   stream"), error), nullptr);
    EXPECT_NE(error.find("neither Vorbis nor Opus"), std::string::npos) << error;
}

} // namespace
} // namespace lantern
