#include "services/StaticClass.h"
#include "services/MyAPIExtention.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "prefs/Preferences.h"
#include "system/RecordingLinkOpener.h"
#include "system/SystemServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lantern {
namespace {

// Keeps what it was asked to share.
class RecordingShareSheet : public ShareSheet {
public:
    bool Share(const ShareRequest& request) override {
        shared.push_back(request);
        return true;
    }
    std::vector<ShareRequest> shared;
};

class StaticClassTest : public ::testing::Test {
protected:
    explicit StaticClassTest(PlatformKind platform = PlatformKind::DesktopLinux) {
        auto recorder = std::make_unique<RecordingLinkOpener>();
        links = recorder.get();
        auto sheet = std::make_unique<RecordingShareSheet>();
        share = sheet.get();
        InstallSystem(engine, SystemDef{.applicationId = "com.lantern.hideandseek",
                                        .platform = platform,
                                        .linkOpener = std::move(recorder),
                                        .shareSheet = std::move(sheet)});
        InstallPreferences(engine, PreferenceStore::InMemory(engine.GetLog()));
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        InstallInput(engine, std::move(scripted));
    }

    int IsRate() { return PreferencesOf(engine)->GetInt(StaticClass::RATE, 0); }
    std::string StorePage() const { return StaticClass::STORE_URL_PREFIX + "com.lantern.hideandseek"; }

    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    RecordingLinkOpener* links = nullptr;
    RecordingShareSheet* share = nullptr;
    ScriptedInput* input = nullptr;
};

class AndroidStaticClassTest : public StaticClassTest {
protected:
    AndroidStaticClassTest() : StaticClassTest(PlatformKind::Android) {}
};

TEST_F(StaticClassTest, RateAppOpensTheStorePageAndCountsAsRatedEvenWhenItDidNotOpen) {
    StaticClass::RateApp(engine);
    EXPECT_EQ(links->opened, std::vector<std::string>{StorePage()});
    EXPECT_EQ(IsRate(), 1);

    PreferencesOf(engine)->SetInt(StaticClass::RATE, 0);
    links->refuse = true;
    StaticClass::RateApp(engine);
    EXPECT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(IsRate(), 1) << "going to the page counts, whatever the system made of it";
}

TEST_F(StaticClassTest, MoreGameOpensOnlyAStoredWebLinkAndRatesWhenNoneIsStored) {
    StaticClass::MoreGame(engine);
    EXPECT_EQ(links->opened, std::vector<std::string>{StorePage()}) << "no link: the same as RateApp";
    EXPECT_EQ(IsRate(), 1);

    struct LinkCase {
        std::string stored;
        bool opened;
    };
    const LinkCase cases[] = {
        {"https://example.com/games", true},
        {"HTTP://example.com/games", true},
        {"market://search?q=pub:maker", false},
        {"file:///home/player/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://example.com/\nsecond line", false},
        {"https:", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferencesOf(engine)->SetInt(StaticClass::RATE, 0);
        links->opened.clear();
        StaticClass::SetMoreGameLink(engine, c.stored);
        EXPECT_EQ(StaticClass::MoreGameLink(engine), c.stored);
        StaticClass::MoreGame(engine);
        EXPECT_EQ(links->opened, c.opened ? std::vector<std::string>{c.stored} : std::vector<std::string>{});
        EXPECT_EQ(IsRate(), 0) << "a stored link never counts as rating";
    }
    EXPECT_TRUE(log.Contains("MoreGame: not opened, only http and https links are"));
}

TEST_F(StaticClassTest, ShareIsForAndroidOnly) {
    StaticClass::ShareApp(engine);
    EXPECT_TRUE(share->shared.empty());
    EXPECT_FALSE(StaticClass::IsAndroid(engine));
    EXPECT_FALSE(StaticClass::IsIOS(engine));
}

TEST_F(AndroidStaticClassTest, ShareOffersTheStorePageAsPlainTextWithAnEmptyTitle) {
    EXPECT_TRUE(StaticClass::IsAndroid(engine));
    StaticClass::ShareApp(engine);
    ASSERT_EQ(share->shared.size(), 1u);
    EXPECT_EQ(share->shared[0].text, StorePage());
    EXPECT_EQ(share->shared[0].contentType, "text/plain");
    EXPECT_EQ(share->shared[0].chooserTitle, "");
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(StaticClassTest, IsIpadForTabletShapedScreensOnly) {
    struct ScreenCase {
        Vec2 size;
        bool isIpad;
    };
    const ScreenCase cases[] = {
        {{1024, 768}, true},   // 4:3 exactly
        {{1600, 1000}, true},  // 16:10
        {{1775, 1000}, false}, // the upper end is left out
        {{1920, 1080}, false}, // 16:9 phone on its side
        {{1000, 751}, false},  // just below 4:3
        {{1080, 1920}, false}, // upright phone
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        input->SetScreenSize(c.size);
        engine.Tick(1.0f / 60.0f);
        EXPECT_EQ(StaticClass::IsIpad(engine), c.isIpad);
    }
}

TEST(MyAPIExtentionTest, CheckCorrectDropsCarriageReturnsOnly) {
    EXPECT_EQ(MyAPIExtention::CheckCorrect("one\r\ntwo\r\n"), "one\ntwo\n");
    EXPECT_EQ(MyAPIExtention::CheckCorrect("a\rb"), "ab");
    EXPECT_EQ(MyAPIExtention::CheckCorrect("plain\ntext\t!"), "plain\ntext\t!");
    EXPECT_EQ(MyAPIExtention::CheckCorrect(std::nullopt), "");
}

} // namespace
} // namespace lantern
