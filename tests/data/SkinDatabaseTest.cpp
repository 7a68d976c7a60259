#include "data/SkinDatabase.h"
#include "data/DataTypes.h"
#include "support/CapturingLogSink.h"
#include "support/ScratchFolder.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "interface/Picture.h"
#include "render/Material.h"
#include "render/RenderSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lantern {
namespace {

class SkinDatabaseTest : public ::testing::Test {
protected:
    SkinDatabaseTest() {
        content = InstallContent(engine, ContentDef{.root = scratch.path.string()});
        InstallRender(engine);
        RegisterUiLoaders(*content);
        InstallDataTypes(engine);
    }

    // Each text in a folder of its own: the content library keeps what it loaded.
    std::shared_ptr<SkinDatabase> Read(const std::string& text) {
        const std::string path = "case" + std::to_string(++reads) + "/SkinDatabase.json";
        scratch.Write(path, text);
        std::string error;
        std::shared_ptr<void> asset = content->LoadAsset(typeid(SkinDatabase), path, error);
        if (asset == nullptr) {
            log.Write(LogLevel::Error, error);
        }
        return std::static_pointer_cast<SkinDatabase>(asset);
    }

    ScratchFolder scratch;
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = nullptr;
    int reads = 0;
};

// A skin with every member, coin-bought for nothing, with no art.
nlohmann::json GoodSkin(int id, int shopPos) {
    return {{"Id", id},           {"IsFirstOpen", false}, {"ShopIcon", nullptr},
            {"SkinMat", nullptr}, {"ShopPos", shopPos},   {"SkinUnlockType", "CommingSoon"},
            {"Price", 0}};
}

TEST_F(SkinDatabaseTest, ReadsEveryMemberLoadsTheArtThatExistsAndNamesTheArtThatDoesNot) {
    scratch.Write("skins/seeker/1/Material.json", R"({"color": [1, 0, 0, 1]})");
    std::shared_ptr<SkinDatabase> catalogue = Read(R"({
      "SeekerSkin": [
        {"Id": 0, "IsFirstOpen": true, "ShopPos": 1, "SkinUnlockType": "Coin", "Price": 0,
         "ShopIcon": "skins/seeker/0/Icon.png", "SkinMat": "skins/seeker/0/Material.json"},
        {"Id": 1, "IsFirstOpen": false, "ShopPos": 0, "SkinUnlockType": 1, "Price": 3, "ShopIcon": null,
         "SkinMat": "skins/seeker/1/Material.json"}
      ],
      "HiderSkin": []
    })");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->SeekerSkin.size(), 2u);
    const SkinData& open = catalogue->SeekerSkin[0];
    EXPECT_TRUE(open.IsFirstOpen);
    EXPECT_EQ(open.ShopPos, 1);
    EXPECT_EQ(open.SkinUnlockType, SkinUnlockType::Coin);
    EXPECT_EQ(open.ShopIcon, nullptr);
    EXPECT_EQ(open.SkinMat, nullptr);
    const SkinData& video = *catalogue->Find(SkinType::Seeker, 1);
    EXPECT_FALSE(video.IsFirstOpen);
    EXPECT_EQ(video.SkinUnlockType, SkinUnlockType::Video) << "an enumeration by its number";
    EXPECT_EQ(video.Price, 3);
    ASSERT_NE(video.SkinMat, nullptr);
    EXPECT_FLOAT_EQ(video.SkinMat->color.r, 1);
    EXPECT_EQ(catalogue->Find(SkinType::Seeker, 2), nullptr);
    EXPECT_EQ(catalogue->Find(SkinType::Hider, 0), nullptr);
    EXPECT_EQ(log.CountErrors(), 2) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("field 'SeekerSkin[0].ShopIcon': picture")) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("field 'SeekerSkin[0].SkinMat': ")) << log.ErrorsJoined();
    EXPECT_TRUE(log.Contains("skins/seeker/0/Material.json: cannot be read")) << log.ErrorsJoined();
}

TEST_F(SkinDatabaseTest, BadContentIsReportedByFileSkinAndMemberAndTheRestStillLoads) {
    // One good skin with `patch` merged over it; a member patched to null is left out.
    auto patched = [](const char* patch) {
        nlohmann::json skin = GoodSkin(0, 0);
        skin.merge_patch(nlohmann::json::parse(patch));
        return nlohmann::json::array({skin});
    };
    struct Case {
        nlohmann::json seekerSkins;
        const char* expected;
    };
    const Case cases[] = {
        {patched(R"({"Colour": 3})"), "field 'SeekerSkin[0].Colour': no such member"},
        {patched(R"({"Id": "zero"})"), "field 'SeekerSkin[0].Id': expected a whole number"},
        {patched(R"({"SkinUnlockType": "Gems"})"),
         "field 'SeekerSkin[0].SkinUnlockType': expected one of CommingSoon, Video, Coin"},
        {patched(R"({"IsFirstOpen": 1})"), "field 'SeekerSkin[0].IsFirstOpen': expected true or false"},
        {patched(R"({"SkinMat": 7})"), "field 'SeekerSkin[0].SkinMat': expected the content path"},
        {patched(R"({"Price": null})"), "field 'SeekerSkin[0].Price': missing"},
        {patched(R"({"Price": -5})"), "field 'SeekerSkin[0].Price': -5 must not be negative"},
        {{GoodSkin(0, 0), GoodSkin(5, 1)}, "field 'SeekerSkin[1].Id': 5 must equal its position 1"},
        {{GoodSkin(0, 1), GoodSkin(1, 1)}, "field 'SeekerSkin': ShopPos must hold each of 0 to 1 once"},
        {nlohmann::json::array({3}), "field 'SeekerSkin[0]': expected a record in braces"},
        {GoodSkin(0, 0), "field 'SeekerSkin': expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seekerSkins.dump());
        log.lines.clear();
        const nlohmann::json text = {{"SeekerSkin", c.seekerSkins}, {"HiderSkin", {GoodSkin(0, 0)}}};
        std::shared_ptr<SkinDatabase> catalogue = Read(text.dump());
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(log.CountErrors(), 1) << log.ErrorsJoined();
        EXPECT_TRUE(log.Contains("SkinDatabase.json: " + std::string(c.expected))) << log.ErrorsJoined();
        EXPECT_EQ(catalogue->HiderSkin.size(), 1u);
        EXPECT_GE(catalogue->SeekerSkin.empty() ? 0 : catalogue->SeekerSkin[0].Price, 0)
            << "no skin is sold at a price that pays the buyer";
    }
}

TEST_F(SkinDatabaseTest, AFileThatIsNoCatalogueGivesNoSkinsAndSaysWhy) {
    EXPECT_EQ(Read("{\"SeekerSkin\": ["), nullptr);
    EXPECT_TRUE(log.Contains("SkinDatabase.json: malformed JSON")) << log.ErrorsJoined();
    for (const char* text : {"[]", "12"}) {
        SCOPED_TRACE(text);
        log.lines.clear();
        std::shared_ptr<SkinDatabase> catalogue = Read(text);
        ASSERT_NE(catalogue, nullptr);
        EXPECT_TRUE(catalogue->SeekerSkin.empty() && catalogue->HiderSkin.empty());
        EXPECT_TRUE(log.Contains("SkinDatabase.json: expected a record in braces")) << log.ErrorsJoined();
    }
    log.lines.clear();
    std::shared_ptr<SkinDatabase> oneRole = Read(R"({"SeekerSkin": []})");
    ASSERT_NE(oneRole, nullptr);
    EXPECT_TRUE(log.Contains("field 'HiderSkin': missing"));
}

TEST(ShippedCatalogueTest, EachRoleOffersFreeCoinVideoAndComingSoonSkinsInAShopOrderOfItsOwn) {
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ContentLibrary* content = InstallContent(engine, ContentDef{.root = LANTERN_CONTENT_DIR});
    InstallRender(engine);
    RegisterUiLoaders(*content);
    InstallDataTypes(engine);
    std::shared_ptr<SkinDatabase> catalogue = content->Load<SkinDatabase>("SkinDatabase");
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    for (SkinType role : {SkinType::Seeker, SkinType::Hider}) {
        SCOPED_TRACE(role == SkinType::Seeker ? "seeker" : "hider");
        const std::vector<SkinData>& skins = catalogue->Skins(role);
        ASSERT_GE(skins.size(), 8u);
        int open = 0;
        int comingSoon = 0;
        bool shopOrderDiffers = false;
        std::set<int32_t> coinPrices;
        for (size_t i = 0; i < skins.size(); ++i) {
            const SkinData& skin = skins[i];
            EXPECT_NE(skin.SkinMat, nullptr) << "skin " << i;
            EXPECT_NE(skin.ShopIcon, nullptr) << "skin " << i;
            open += skin.IsFirstOpen ? 1 : 0;
            comingSoon += skin.SkinUnlockType == SkinUnlockType::CommingSoon ? 1 : 0;
            shopOrderDiffers = shopOrderDiffers || skin.ShopPos != static_cast<int32_t>(i);
            if (skin.SkinUnlockType == SkinUnlockType::Coin && !skin.IsFirstOpen) {
                EXPECT_GT(skin.Price, 0);
                coinPrices.insert(skin.Price);
            }
            if (skin.SkinUnlockType == SkinUnlockType::Video) {
                EXPECT_TRUE(skin.Price >= 2 && skin.Price <= 5)
                    << "skin " << i << ": " << skin.Price << " videos";
            }
        }
        EXPECT_GE(open, 1);
        EXPECT_TRUE(comingSoon == 1 || comingSoon == 2);
        EXPECT_GE(coinPrices.size(), 2u) << "coin skins at several prices";
        EXPECT_TRUE(shopOrderDiffers);
    }
}

} // namespace
} // namespace lantern
