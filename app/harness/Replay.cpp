#include "harness/Replay.h"

#include "core/BitCast.h"
#include "core/Utf8.h"
#include "harness/WorldHash.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace lantern {

namespace {

constexpr std::string_view MAGIC = "LNTNRPLY";
// Limits that keep a damaged length from asking for more memory than a real replay needs.
constexpr uint32_t MAX_TEXT = 1u << 20;
constexpr int MAX_EVENTS_PER_FRAME = 4096;
// Bytes of one event and of one hash mark, so that a count can be checked against what is left.
constexpr size_t EVENT_BYTES = 1 + 2 + 1 + 4 + 4 + 4;
constexpr size_t MARK_BYTES = 4 + 8;
constexpr size_t INPUT_FRAME_BYTES = 4 + 4;

class Writer {
public:
    void U8(uint8_t value) { bytes.push_back(static_cast<char>(value)); }
    void U16(uint16_t value) { Little(value, 2); }
    void U32(uint32_t value) { Little(value, 4); }
    void I32(int32_t value) { Little(static_cast<uint32_t>(value), 4); }
    void U64(uint64_t value) { Little(value, 8); }
    void F32(float value) { U32(BitCast<uint32_t>(value)); }
    void Text(std::string_view text) {
        U32(static_cast<uint32_t>(text.size()));
        bytes.append(text);
    }
    std::string& Bytes() { return bytes; }

private:
    void Little(uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            U8(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    std::string bytes;
};

// Reads the layout back; the first failure stops every later read and names what was being
// read, so one check at the end tells whether the whole file made sense.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    size_t Left() const { return bytes.size() - at; }
    void Fail(const std::string& why) {
        if (error.empty()) {
            error = why;
        }
    }

    uint8_t U8(const char* what) { return static_cast<uint8_t>(Little(1, what)); }
    uint16_t U16(const char* what) { return static_cast<uint16_t>(Little(2, what)); }
    uint32_t U32(const char* what) { return static_cast<uint32_t>(Little(4, what)); }
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    uint64_t U64(const char* what) { return Little(8, what); }
    float F32(const char* what) { return BitCast<float>(U32(what)); }
    // Texts are printed and go into JSON lines, so they must be UTF-8 as every recording writes them.
    std::string Text(const char* what) {
        uint32_t size = U32(what);
        if (size > MAX_TEXT || size > Left()) {
            Fail(std::string("it ends inside the ") + what);
            return {};
        }
        std::string text(bytes.substr(at, size));
        at += size;
        if (!Failed() && !IsUtf8(text)) {
            Fail(std::string("its ") + what + " is not UTF-8 text");
        }
        return text;
    }
    // A count of records of `recordBytes` each that must fit into what is left.
    uint32_t Count(size_t recordBytes, const char* what) {
        uint32_t count = U32(what);
        if (!Failed() && static_cast<uint64_t>(count) * recordBytes > Left()) {
            Fail(std::string("it ends inside the ") + what);
            return 0;
        }
        return Failed() ? 0 : count;
    }

private:
    uint64_t Little(int count, const char* what) {
        if (Failed()) {
            return 0;
        }
        if (Left() < static_cast<size_t>(count)) {
            Fail(std::string("it ends inside the ") + what);
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        }
        at += count;
        return value;
    }

    std::string_view bytes;
    size_t at = 0;
    std::string error;
};

void WriteEvent(Writer& out, const InputEvent& event) {
    out.U8(static_cast<uint8_t>(event.kind));
    out.U16(static_cast<uint16_t>(event.key));
    out.U8(static_cast<uint8_t>(event.button));
    out.I32(event.touchId);
    out.F32(event.position.x);
    out.F32(event.position.y);
}

InputEvent ReadEvent(Reader& in) {
    InputEvent event;
    uint8_t kind = in.U8("event kind");
    uint16_t key = in.U16("event key");
    uint8_t button = in.U8("event button");
    event.touchId = in.I32("event finger");
    event.position.x = in.F32("event position");
    event.position.y = in.F32("event position");
    if (kind > static_cast<uint8_t>(InputEventKind::TouchCanceled) || key >= KEY_COUNT ||
        button >= MOUSE_BUTTON_COUNT || event.touchId < 0 || !std::isfinite(event.position.x) ||
        !std::isfinite(event.position.y)) {
        in.Fail("an input event has a kind, key, button, finger or position that no input makes");
    }
    event.kind = static_cast<InputEventKind>(kind);
    event.key = static_cast<Key>(key);
    event.button = static_cast<MouseButton>(button);
    return event;
}

void ReadInput(Reader& in, Replay& replay) {
    uint32_t count = in.Count(INPUT_FRAME_BYTES, "input frame list");
    int previous = -1;
    for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        ReplayInputFrame frame;
        frame.frame = in.I32("input frame");
        uint32_t events = in.Count(EVENT_BYTES, "input event list");
        if (!in.Failed() && (frame.frame <= previous || frame.frame >= replay.frames || events == 0 ||
                             events > MAX_EVENTS_PER_FRAME)) {
            in.Fail("input frame " + std::to_string(frame.frame) +
                    " is out of order, past the run's end, or has no events or too many");
        }
        for (uint32_t e = 0; e < events && !in.Failed(); ++e) {
            frame.events.push_back(ReadEvent(in));
        }
        previous = frame.frame;
        replay.input.push_back(std::move(frame));
    }
}

void ReadTrail(Reader& in, Replay& replay) {
    uint32_t count = in.Count(MARK_BYTES, "hash trail");
    int previous = -1;
    for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
        ReplayHashMark mark;
        mark.frame = in.I32("hash mark");
        mark.hash = in.U64("hash mark");
        if (!in.Failed() && (mark.frame <= previous || mark.frame >= replay.frames)) {
            in.Fail("hash mark of frame " + std::to_string(mark.frame) +
                    " is out of order or past the run's end");
        }
        previous = mark.frame;
        replay.trail.push_back(mark);
    }
}

void CheckSettings(Reader& in, const Replay& replay, uint8_t kind, uint8_t role, uint8_t bot) {
    bool good = kind <= static_cast<uint8_t>(Replay::Kind::Frames) && bot <= 1 &&
                (role == static_cast<uint8_t>(GameManager::GameType::Hide) ||
                 role == static_cast<uint8_t>(GameManager::GameType::Seek)) &&
                replay.level >= 0 && std::isfinite(replay.frameSeconds) && replay.frameSeconds > 0 &&
                std::isfinite(replay.maxSeconds) && replay.maxSeconds > 0 &&
                std::isfinite(replay.screenSize.x) && replay.screenSize.x > 0 &&
                std::isfinite(replay.screenSize.y) && replay.screenSize.y > 0 && replay.frames >= 0 &&
                replay.hashEvery >= 1;
    if (!in.Failed() && !good) {
        in.Fail("its settings (kind, role, bot flag, level, frame length, give-up time, screen, frames "
                "or hash spacing) are out of range");
    }
}

std::string TooLarge() {
    return "it is larger than a replay can be (" + std::to_string(Replay::MAX_FILE_BYTES) + " bytes)";
}

} // namespace

uint64_t ReplayChecksum(std::string_view bytes) {
    WorldHash hash;
    hash.AddBytes(bytes.data(), static_cast<int>(bytes.size()));
    return hash.Value();
}

std::string EncodeReplay(const Replay& replay) {
    Writer out;
    out.Bytes().append(MAGIC);
    out.U32(Replay::VERSION);
    out.U8(static_cast<uint8_t>(replay.kind));
    out.U8(static_cast<uint8_t>(replay.role));
    out.U8(replay.bot ? 1 : 0);
    out.U32(replay.seed);
    out.I32(replay.level);
    out.F32(replay.frameSeconds);
    out.F32(replay.maxSeconds);
    out.F32(replay.screenSize.x);
    out.F32(replay.screenSize.y);
    out.I32(replay.frames);
    out.I32(replay.hashEvery);
    out.Text(replay.scene);
    out.U32(static_cast<uint32_t>(replay.input.size()));
    for (const ReplayInputFrame& frame : replay.input) {
        out.I32(frame.frame);
        out.U32(static_cast<uint32_t>(frame.events.size()));
        for (const InputEvent& event : frame.events) {
            WriteEvent(out, event);
        }
    }
    out.U32(static_cast<uint32_t>(replay.trail.size()));
    for (const ReplayHashMark& mark : replay.trail) {
        out.I32(mark.frame);
        out.U64(mark.hash);
    }
    out.U64(replay.finalHash);
    out.Text(replay.reportLine);
    out.U64(ReplayChecksum(out.Bytes()));
    return std::move(out.Bytes());
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error) {
    if (bytes.size() > Replay::MAX_FILE_BYTES) {
        error = TooLarge();
        return std::nullopt;
    }
    if (bytes.substr(0, MAGIC.size()) != MAGIC) {
        error = "it is not a replay (it does not start with " + std::string(MAGIC) + ")";
        return std::nullopt;
    }
    Reader in(bytes.substr(MAGIC.size()));
    uint32_t version = in.U32("version");
    if (!in.Failed() && version != Replay::VERSION) {
        error = "it is a replay of format version " + std::to_string(version) +
                ", and this build reads version " + std::to_string(Replay::VERSION);
        return std::nullopt;
    }
    constexpr size_t CHECKSUM_BYTES = 8;
    if (bytes.size() < MAGIC.size() + 4 + CHECKSUM_BYTES) {
        error = "it ends early (truncated)";
        return std::nullopt;
    }
    std::string_view body = bytes.substr(0, bytes.size() - CHECKSUM_BYTES);
    Reader tail(bytes.substr(body.size()));
    if (tail.U64("checksum") != ReplayChecksum(body)) {
        error = "it is truncated or damaged (its checksum does not match its bytes)";
        return std::nullopt;
    }
    in = Reader(body.substr(MAGIC.size() + 4));
    Replay replay;
    uint8_t kind = in.U8("kind");
    uint8_t role = in.U8("role");
    uint8_t bot = in.U8("bot flag");
    replay.seed = in.U32("seed");
    replay.level = in.I32("level");
    replay.frameSeconds = in.F32("frame length");
    replay.maxSeconds = in.F32("give-up time");
    replay.screenSize.x = in.F32("screen size");
    replay.screenSize.y = in.F32("screen size");
    replay.frames = in.I32("frame count");
    replay.hashEvery = in.I32("hash spacing");
    CheckSettings(in, replay, kind, role, bot);
    replay.bot = bot == 1;
    replay.kind = static_cast<Replay::Kind>(kind);
    replay.role = static_cast<GameManager::GameType>(role);
    replay.scene = in.Text("scene name");
    ReadInput(in, replay);
    ReadTrail(in, replay);
    replay.finalHash = in.U64("final hash");
    replay.reportLine = in.Text("report line");
    if (!in.Failed() && in.Left() != 0) {
        in.Fail("it has " + std::to_string(in.Left()) + " bytes after its last field");
    }
    if (in.Failed()) {
        error = in.Error();
        return std::nullopt;
    }
    return replay;
}

bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
    std::string bytes = EncodeReplay(replay);
    if (bytes.size() > Replay::MAX_FILE_BYTES) {
        error = "the replay file '" + path + "' is not written: " + TooLarge() + "; record a shorter run";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "the replay file '" + path + "' cannot be written";
        return false;
    }
    return true;
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    auto refuse = [&](const std::string& why) {
        error = "the replay file '" + path + "' cannot be played: " + why;
        return std::nullopt;
    };
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return refuse(fs::is_directory(status) ? "it is a folder" : "it is not a regular file");
    }
    if (const uintmax_t size = fs::file_size(path, code); !code && size > Replay::MAX_FILE_BYTES) {
        return refuse(TooLarge());
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the replay file '" + path + "' cannot be read";
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit, so that a file that grew since its size
    // was taken is still refused instead of being read without end.
    std::string bytes;
    char piece[1 << 16];
    while (in && bytes.size() <= Replay::MAX_FILE_BYTES) {
        in.read(piece, sizeof piece);
        bytes.append(piece, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "the replay file '" + path + "' cannot be read";
        return std::nullopt;
    }
    std::optional<Replay> replay = DecodeReplay(bytes, error);
    if (!replay) {
        error = "the replay file '" + path + "' cannot be played: " + error;
    }
    return replay;
}

} // namespace lantern
