#include "system/SystemServices.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"
#include "system/RecordingLinkOpener.h"

#include <gtest/gtest.h>

namespace lantern::testing {
namespace {

class SystemServicesTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, since the services own the recorder afterwards.
    // The log is declared before the engine that holds its address, so it is destroyed after it.
    SystemServicesTest() {
        auto recorder = std::make_unique<RecordingLinkOpener>();
        opener = recorder.get();
        services = InstallSystem(engine, SystemDef{.linkOpener = std::move(recorder)});
    }

    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    RecordingLinkOpener* opener = nullptr;
    SystemServices* services = nullptr;
};

TEST_F(SystemServicesTest, OnlyWebAndStoreLinksReachTheOpener) {
    struct LinkCase {
        std::string link;
        bool opened;
    };
    // A link needs one of the accepted prefixes at its very start, in either letter case, with
    // something after it. The last entry passes its length, 23 (19 characters, the null and
    // "--x"), because a plain literal would stop at the null and look like a good link.
    const LinkCase cases[] = {
        {"https://play.google.com/store/apps/details?id=com.lantern.hideandseek", true},
        {"market://details?id=com.lantern.hideandseek", true},
        {"http://example.com/a b;c$(d)'e\"f", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"", false},
        {"-https://example.com", false},
        {"--help", false},
        {"https://", false},
        {"market:details?id=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {" https://example.com", false},
        {"https://example.com\n[error] forged line", false},
        {std::string("https://example.com\0--x", 23), false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.link);
        // The recorder keeps links from the earlier cases, so only the growth counts: one for an
        // accepted link, none for a refused one.
        size_t before = opener->opened.size();
        EXPECT_EQ(services->OpenLink(c.link), c.opened);
        EXPECT_EQ(opener->opened.size(), before + (c.opened ? 1 : 0));
    }
    EXPECT_TRUE(log.Contains("OpenLink: refused 'https://example.com?[error] forged line'"))
        << "control characters are not written to the log";
}

TEST_F(SystemServicesTest, AnOpenerThatFailsIsReportedAsAnError) {
    opener->refuse = true;
    EXPECT_FALSE(services->OpenLink("https://example.com"));
    EXPECT_TRUE(log.Contains("OpenLink: the recording opener was told to refuse"));
}

TEST_F(SystemServicesTest, DesktopHasNoShareSheetAndSaysSo) {
    // The fixture sets neither platform nor application id, so these are the defaults.
    EXPECT_EQ(services->Platform(), PlatformKind::DesktopLinux);
    EXPECT_EQ(services->ApplicationId(), "com.lantern.hideandseek");
    EXPECT_FALSE(services->CanShare());
    EXPECT_FALSE(services->Share("https://example.com", "text/plain", ""));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("desktop-linux has no share sheet"));
    EXPECT_EQ(InstallSystem(engine, SystemDef{.applicationId = "other"}), services) << "installed once";
}

TEST(SystemShareTest, AShareSheetGetsTheRequestAsGiven) {
    struct RecordingSheet : ShareSheet {
        bool Share(const ShareRequest& request) override {
            shared = request;
            return true;
        }
        ShareRequest shared;
    };
    Engine engine;
    auto sheet = std::make_unique<RecordingSheet>();
    // Moving the unique_ptr leaves the sheet at the same address, so this reference stays good
    // while the engine keeps the sheet.
    RecordingSheet& recorded = *sheet;
    SystemServices* services =
        InstallSystem(engine, SystemDef{.applicationId = "com.example.game",
                                        .platform = PlatformKind::Android,
                                        .linkOpener = std::make_unique<RecordingLinkOpener>(),
                                        .shareSheet = std::move(sheet)});
    EXPECT_EQ(services->ApplicationId(), "com.example.game");
    ASSERT_TRUE(services->CanShare());
    EXPECT_TRUE(services->Share("link", "text/plain", ""));
    EXPECT_EQ(recorded.shared.text, "link");
    EXPECT_EQ(recorded.shared.contentType, "text/plain");
    EXPECT_EQ(recorded.shared.chooserTitle, "");
}

} // namespace
} // namespace lantern::testing
