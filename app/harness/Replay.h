#pragma once

#include "core/Math.h"
#include "input/InputEvent.h"
#include "match/GameManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// The input events that the game read at the start of one frame.
struct ReplayInputFrame {
    // [Limit: >= 0] frames counted from the harness's start, the first being 0.
    int frame = 0;
    std::vector<InputEvent> events;
};

// The world's hash after one frame.
struct ReplayHashMark {
    int frame = 0;
    uint64_t hash = 0;
};

// Everything needed to play a headless run again exactly, and to tell whether the replay
// reached the same world: what was run (a match in a role on a scene, with or without the bot
// in the player's seat, or a number of frames of a scene), the seed, the frame length, the screen, the input
// of every frame that had some, and a trail of world hashes every `hashEvery` frames plus the last one.
struct Replay {
    // The file format's version; a file of a later version is refused by name.
    static constexpr uint32_t VERSION = 2;
    // [Units: bytes] The largest file a replay may be: a recorded match is a few kilobytes, and
    // a run of frames takes 2 bytes a frame for its hash trail, so this holds days of play while
    // a reader never holds more than this in memory, whatever it is given to read.
    static constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

    enum class Kind : uint8_t { Match, Frames };

    Kind kind = Kind::Match;
    std::string scene;
    // The level record (from 1; 0: none), for a match.
    int level = 0;
    GameManager::GameType role = GameManager::GameType::Seek;
    // Who steers the player's character in a match besides the recorded input: the built-in
    // bot (true), or nothing (false). The bot steers through the joystick's handlers, not
    // through input events, so a replay must seat it again to play the same match.
    bool bot = true;
    uint32_t seed = 1;
    // [Units: s, Limit: > 0]
    float frameSeconds = 1.0f / 60.0f;
    // [Units: s of game time, Limit: > 0] a match's give-up time.
    float maxSeconds = 60;
    // [Units: px, Limit: > 0]
    Vec2 screenSize{1080, 1920};
    // [Limit: >= 0] frames the recorded run ran.
    int frames = 0;
    // [Limit: >= 1] frames between two marks of the hash trail.
    int hashEvery = 6;
    // Only frames with events, in rising frame order.
    std::vector<ReplayInputFrame> input;
    // In rising frame order; the last mark is the last frame.
    std::vector<ReplayHashMark> trail;
    uint64_t finalHash = 0;
    // What the recorded run printed: a match's JSON line; empty for frames.
    std::string reportLine;
};

// The file's bytes: a magic word, the version, the fields above in a fixed little-endian
// layout, and a checksum of everything before it, so that a damaged file is told from a
// replay that plays differently.
std::string EncodeReplay(const Replay& replay);
// The replay in `bytes`; nothing (and `error` says what is wrong, and where) when they are not
// a whole, undamaged replay of a version this build reads. Any bytes at all are safe to pass.
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string& error);

// The checksum that closes a replay file's bytes, over every byte before it.
uint64_t ReplayChecksum(std::string_view bytes);

// False, and `error` says why, when the file cannot be written or the replay's bytes would be
// more than a replay file may hold.
bool SaveReplay(const Replay& replay, const std::string& path, std::string& error);
// Reads only a regular file no larger than a replay may be: a folder, a device or an endless
// stream is refused before anything is read.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

} // namespace lantern
