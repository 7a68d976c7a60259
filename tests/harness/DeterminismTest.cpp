#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "harness/WorldHash.h"
#include "support/CapturingLogSink.h"

#include "content/DocumentShelf.h"
#include "core/Engine.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace lantern {
namespace {

constexpr uint32_t DEMO_SEED = 20240611;
constexpr int DEMO_FRAMES = 3000;
constexpr Vec2 STICK_CENTRE{540, 300};

// The demo's world after DEMO_FRAMES frames of the script below from DEMO_SEED. When a change
// is meant to alter how the demo plays (a new component in it, a changed rule or setting),
// run this test and pin the hash it prints; when it was not meant to, the change broke
// determinism or behaviour and the first differing frame shows where (PlayDemo's `hashes`).
constexpr uint64_t PINNED_DEMO_HASH = 0x71c88d2b9b801011ull;

std::string Hex(uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Steers with the joystick in a slow circle for a while, lets go, then walks with the keys;
// the wanderers draw their rests and goals from the engine's generator all along.
void Script(int frame, ScriptedInput& input) {
    constexpr int TOUCH_BEGIN = 60;
    constexpr int TOUCH_END = 1200;
    constexpr int KEYS_BEGIN = 1500;
    constexpr int KEYS_END = 2400;
    if (frame == TOUCH_BEGIN) {
        input.BeginTouch(0, STICK_CENTRE);
    } else if (frame > TOUCH_BEGIN && frame < TOUCH_END) {
        float angle = static_cast<float>(frame - TOUCH_BEGIN) * 0.01f;
        input.MoveTouch(0, STICK_CENTRE + Vec2{120 * std::cos(angle), 120 * std::sin(angle)});
    } else if (frame == TOUCH_END) {
        input.EndTouch(0);
    } else if (frame == KEYS_BEGIN) {
        input.PressKey(Key::W);
    } else if (frame == KEYS_BEGIN + 300) {
        input.PressKey(Key::D);
    } else if (frame == KEYS_END) {
        input.ReleaseKey(Key::W);
        input.ReleaseKey(Key::D);
    }
}

// The world's hash after every frame of a scripted demo run from `seed`.
std::vector<uint64_t> PlayDemo(uint32_t seed, CapturingLogSink& log) {
    Harness game({.firstScene = "Demo", .seed = seed, .logSink = &log});
    if (!game.Start()) {
        return {};
    }
    std::vector<uint64_t> hashes;
    for (int frame = 0; frame < DEMO_FRAMES; ++frame) {
        Script(frame, game.Input());
        game.Step(1);
        hashes.push_back(HashWorld(game.GetEngine()));
    }
    return hashes;
}

TEST(DeterminismTest, TheScriptedDemoEndsOnThePinnedHashEveryRun) {
    CapturingLogSink log;
    std::vector<uint64_t> first = PlayDemo(DEMO_SEED, log);
    std::vector<uint64_t> second = PlayDemo(DEMO_SEED, log);
    ASSERT_EQ(first.size(), static_cast<size_t>(DEMO_FRAMES)) << log.ErrorsJoined();
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    for (int frame = 0; frame < DEMO_FRAMES; ++frame) {
        ASSERT_EQ(Hex(first[frame]), Hex(second[frame])) << "two runs part at frame " << frame;
    }
    EXPECT_EQ(Hex(first.back()), Hex(PINNED_DEMO_HASH)) << "see PINNED_DEMO_HASH before re-pinning";

    std::vector<uint64_t> otherSeed = PlayDemo(DEMO_SEED + 1, log);
    ASSERT_EQ(otherSeed.size(), first.size());
    EXPECT_NE(otherSeed.back(), first.back()) << "the seed reaches the game";
}

// A whole match on each map in each role, the bot in the player's seat, from MATCH_SEED: the
// world's hash when the verdict falls. Content values (speeds, the cone, the level records'
// items) move these as much as rules do: re-pin them when a change is meant to alter how
// matches play, and say why in its commit.
constexpr uint32_t MATCH_SEED = 20240611;

struct PinnedMatch {
    int level;
    const char* map;
    GameManager::GameType role;
    uint64_t hash;
};

const PinnedMatch PINNED_MATCHES[] = {
    {1, "Level 1", GameManager::GameType::Seek, 0xc37e5d57714bf004ull},
    {1, "Level 1", GameManager::GameType::Hide, 0x8dee7431afd41c67ull},
    {2, "Level 2", GameManager::GameType::Seek, 0xee3358bb4bd91927ull},
    {2, "Level 2", GameManager::GameType::Hide, 0x893749e83c1d884eull},
    {3, "Level 3", GameManager::GameType::Seek, 0x96aadf31a6ab2b12ull},
    {3, "Level 3", GameManager::GameType::Hide, 0xa04eba95919c077eull},
};

// The match's report, with the world's hash after every one of its frames in `hashes`.
MatchReport PlayPinnedMatch(const PinnedMatch& pinned, CapturingLogSink& log, std::vector<uint64_t>& hashes,
                            std::shared_ptr<DocumentShelf> shelf = nullptr) {
    return PlayHeadlessMatch(
        {.contentShelf = std::move(shelf),
         .scene = pinned.map,
         .role = pinned.role,
         .seed = MATCH_SEED,
         .level = pinned.level,
         .logSink = &log,
         .afterFrame = [&hashes](Harness& game) { hashes.push_back(HashWorld(game.GetEngine())); }});
}

TEST(DeterminismTest, AWholeMatchOnEveryMapEndsOnItsPinnedHashEveryRun) {
    for (const PinnedMatch& pinned : PINNED_MATCHES) {
        SCOPED_TRACE(std::string(pinned.map) +
                     (pinned.role == GameManager::GameType::Seek ? " seek" : " hide"));
        CapturingLogSink log;
        std::vector<uint64_t> first;
        std::vector<uint64_t> second;
        MatchReport report = PlayPinnedMatch(pinned, log, first);
        MatchReport again = PlayPinnedMatch(pinned, log, second);
        ASSERT_TRUE(report.ended) << report.ToJson() << log.ErrorsJoined();
        EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
        ASSERT_EQ(first.size(), second.size());
        for (size_t frame = 0; frame < first.size(); ++frame) {
            ASSERT_EQ(Hex(first[frame]), Hex(second[frame]))
                << "two runs part at the match's frame " << frame;
        }
        EXPECT_EQ(again.ToJson(), report.ToJson());
        EXPECT_EQ(report.worldHash, first.back());
        EXPECT_EQ(Hex(report.worldHash), Hex(pinned.hash)) << "see PINNED_MATCHES before re-pinning";
    }
}

// A batch's matches share one shelf of parsed content: the match that fills it and every one
// that reads from it must play exactly as a match that reads every file itself.
TEST(DeterminismTest, MatchesSharingParsedContentEndOnThePinnedHashes) {
    auto shelf = std::make_shared<DocumentShelf>();
    for (int round = 0; round < 2; ++round) {
        for (const PinnedMatch& pinned : PINNED_MATCHES) {
            SCOPED_TRACE(std::string(pinned.map) +
                         (pinned.role == GameManager::GameType::Seek ? " seek" : " hide") + " round " +
                         std::to_string(round));
            CapturingLogSink log;
            std::vector<uint64_t> hashes;
            MatchReport report = PlayPinnedMatch(pinned, log, hashes, shelf);
            EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
            EXPECT_EQ(Hex(report.worldHash), Hex(pinned.hash));
        }
    }
}

TEST(DeterminismTest, TheGeneratorsFirstOutputsArePinned) {
    Random random(DEMO_SEED);
    std::array<uint32_t, 4> words{};
    for (uint32_t& word : words) {
        word = random.NextU32();
    }
    EXPECT_EQ(words, (std::array<uint32_t, 4>{3179726471, 1997517050, 1515108317, 1241841265}));

    Random draws(1);
    std::array<int, 4> ints{};
    for (int& value : ints) {
        value = draws.RandomInt(0, 100);
    }
    EXPECT_EQ(ints, (std::array<int, 4>{39, 33, 14, 24}));
    std::array<float, 3> floats{};
    for (float& value : floats) {
        value = draws.RandomFloat(-1, 1);
    }
    EXPECT_EQ(floats, (std::array<float, 3>{-0x1.551c8p-1f, 0x1.e62404p-1f, 0x1.84ac2cp-1f}));
}

TEST(DeterminismTest, TheHashSeesEveryPartOfTheWorldItCovers) {
    CapturingLogSink log;
    Harness game({.firstScene = "Demo", .logSink = &log});
    ASSERT_TRUE(game.Start()) << log.ErrorsJoined();
    game.Step(10);
    Engine& engine = game.GetEngine();
    uint64_t start = HashWorld(engine);
    EXPECT_EQ(HashWorld(engine), start) << "hashing changes nothing";

    WorldObject* coin = engine.FindByName("Coin");
    ASSERT_NE(coin, nullptr);
    Vec3 place = coin->GetTransform().Position();
    coin->GetTransform().SetPosition(place + Vec3{0, 1e-4f, 0});
    EXPECT_NE(HashWorld(engine), start) << "a moved object";
    coin->GetTransform().SetPosition(place);
    EXPECT_EQ(HashWorld(engine), start);

    engine.GetRandom().NextU32();
    EXPECT_NE(HashWorld(engine), start) << "a draw from the generator";
}

} // namespace
} // namespace lantern
