#include "PopupWorld.h"
#include "support/CapturingLogSink.h"
#include "ui/screens/SkinShopButtonController.h"
#include "ui/screens/SkinShopController.h"

#include "ads/ScriptedAdPresenter.h"
#include "interface/TextLabel.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// What a slot shows, as one letter: Selected, Owned, Coin offer, Video offer, Not yet
// available, '?' for no clear look. A group counts as shown when it and its parents up to the
// slot are, so slots on the hidden page have a look too.
char Look(const SkinShopButtonController& slot) {
    auto shown = [&slot](const Ref<WorldObject>& group) {
        for (const WorldObject* object = group.Get(); object != nullptr; object = object->Parent()) {
            if (!object->OwnActive()) {
                return false;
            }
            if (object == &slot.Object()) {
                return true;
            }
        }
        return false;
    };
    if (shown(slot.SelectedGroup)) {
        return 'S';
    }
    if (shown(slot.UnlockedGroup)) {
        return 'O';
    }
    if (shown(slot.CoinUnlockGroup)) {
        return 'C';
    }
    if (shown(slot.VideoUnlockGroup)) {
        return 'V';
    }
    return shown(slot.ComingSoonGroup) ? 'N' : '?';
}

// The shipped catalogue, hider page in shop order: ids 0 and 1 free, 3 for 2 videos, 2 for
// 300 coins, 5 for 4 videos, 4 for 800 coins, 6 for 1500 coins, 7 coming soon.
class SkinShopTest : public ::testing::Test {
protected:
    SkinShopController* OpenShop() {
        SkinShopController* shop = game.Open<SkinShopController>(UiConfig::Skin);
        game.Settle();
        return shop;
    }
    std::string Looks(const std::vector<Ref<SkinShopButtonController>>& slots) {
        std::string looks;
        for (const Ref<SkinShopButtonController>& slot : slots) {
            looks += Look(*slot);
        }
        return looks;
    }
    void Tap(SkinShopController* shop, int shopPos) { game.Click(shop->HiderSkinButton[shopPos]->Button); }

    CapturingLogSink log;
    PopupWorld game{log};
};

TEST_F(SkinShopTest, OpensOnTheHiderPageWithBothRolesInShopOrder) {
    SkinShopController* shop = OpenShop();
    EXPECT_TRUE(shop->HiderTab->ActiveInWorld());
    EXPECT_FALSE(shop->SeekerTab->ActiveInWorld());
    EXPECT_TRUE(shop->SeekerCurTab->OwnActive());
    EXPECT_FALSE(shop->HiderCurTab->OwnActive());
    ASSERT_EQ(shop->SeekerSkinButton.size(), 8u);
    ASSERT_EQ(shop->HiderSkinButton.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(shop->SeekerSkinButton[k]->data.ShopPos, k);
        EXPECT_EQ(shop->HiderSkinButton[k]->data.ShopPos, k);
    }
    EXPECT_EQ(Looks(shop->HiderSkinButton), "SOVCVCCN");
    EXPECT_EQ(Looks(shop->SeekerSkinButton), "SVCVCCVN");
    EXPECT_EQ(shop->HiderSkinButton[2]->VideoPriceText->text, "0/2");
    EXPECT_EQ(shop->HiderSkinButton[3]->CoinPriceText->text, "300");

    game.Click(shop->SeekerButton);
    EXPECT_TRUE(shop->SeekerTab->ActiveInWorld());
    EXPECT_FALSE(shop->HiderTab->ActiveInWorld());
    EXPECT_FALSE(shop->SeekerCurTab->OwnActive());
    EXPECT_TRUE(shop->HiderCurTab->OwnActive());

    // Closed and opened again: the same slots, refreshed, and the hider page first again.
    game.Click(shop->CloseButton);
    game.Settle();
    EXPECT_FALSE(game.IsOpen(UiConfig::Skin));
    SkinShopButtonController* first = shop->HiderSkinButton[0].Get();
    OpenShop();
    EXPECT_EQ(shop->HiderSkinButton.size(), 8u);
    EXPECT_EQ(shop->HiderSkinButton[0].Get(), first);
    EXPECT_TRUE(shop->HiderTab->ActiveInWorld());
}

TEST_F(SkinShopTest, SelectingAndBuyingWithCoins) {
    SkinShopController* shop = OpenShop();
    DynamicDataController& progress = game.Progress();

    Tap(shop, 0);
    EXPECT_EQ(Looks(shop->HiderSkinButton), "SOVCVCCN") << "the selected skin ignores taps";
    Tap(shop, 1);
    EXPECT_EQ(progress.CurHiderSkin(), 1);
    EXPECT_EQ(Looks(shop->HiderSkinButton), "OSVCVCCN");
    EXPECT_EQ(Looks(shop->SeekerSkinButton), "SVCVCCVN") << "the other page is untouched";
    EXPECT_EQ(progress.CurSeekerSkin(), 0);

    progress.SetNumCoin(299);
    Tap(shop, 3);
    EXPECT_EQ(progress.NumCoin(), 299) << "one coin short: nothing happens";
    EXPECT_EQ(Looks(shop->HiderSkinButton), "OSVCVCCN");
    progress.SetNumCoin(300);
    Tap(shop, 3);
    EXPECT_EQ(progress.NumCoin(), 0);
    EXPECT_EQ(progress.HiderSkinData.Data[2], 1);
    EXPECT_EQ(progress.CurHiderSkin(), 2);
    EXPECT_EQ(Looks(shop->HiderSkinButton), "OOVSVCCN");

    Tap(shop, 7);
    EXPECT_EQ(Looks(shop->HiderSkinButton), "OOVSVCCN") << "coming soon ignores taps";
}

TEST_F(SkinShopTest, AVideoSkinUnlocksWithItsLastSuccessfulVideo) {
    SkinShopController* shop = OpenShop();
    SkinShopButtonController& slot = *shop->HiderSkinButton[2];
    struct Step {
        bool rewarded;
        char look;
        const char* count;
    };
    const Step steps[] = {{true, 'V', "1/2"}, {false, 'V', "1/2"}, {true, 'S', "1/2"}};
    for (const Step& step : steps) {
        game.VideoReady();
        Tap(shop, 2);
        ASSERT_TRUE(game.world.presenter->Showing().has_value()) << "the tap asked for a video";
        game.EndVideo(step.rewarded);
        EXPECT_EQ(Look(slot), step.look);
        EXPECT_EQ(slot.VideoPriceText->text, step.count);
    }
    EXPECT_EQ(game.Progress().HiderSkinData.NumVideoWatch[3], 2);
    EXPECT_EQ(game.Progress().HiderSkinData.Data[3], 1);
    EXPECT_EQ(game.Progress().CurHiderSkin(), 3);
    EXPECT_EQ(Look(slot), 'S');
}

TEST_F(SkinShopTest, ACoinSkinBoughtWhileTheShopIsBusyIsNeverChargedAgain) {
    DynamicDataController& progress = game.Progress();
    progress.SetNumCoin(1000);
    SkinShopController* shop = game.Open<SkinShopController>(UiConfig::Skin);
    game.world.Frame(3);
    ASSERT_TRUE(shop->IsAnimRuning());
    shop->HiderSkinButton[3]->OnButtonClick();
    EXPECT_EQ(progress.NumCoin(), 700);
    EXPECT_EQ(progress.CurHiderSkin(), 0) << "a selection during the scale-in is ignored";
    EXPECT_EQ(Look(*shop->HiderSkinButton[3]), 'C') << "the slot still shows its offer";

    game.Settle();
    Tap(shop, 3);
    EXPECT_EQ(progress.NumCoin(), 700) << "the owned skin is selected, not bought again";
    EXPECT_EQ(progress.CurHiderSkin(), 2);
    EXPECT_EQ(Look(*shop->HiderSkinButton[3]), 'S');
    EXPECT_FALSE(game.world.presenter->Showing().has_value());
}

TEST(SkinShopBeforeLoadTest, AShopOpenedBeforeTheRecordsLoadFillsItsPagesOnceTheyHave) {
    CapturingLogSink log;
    TestWorld world({.contentRoot = LANTERN_CONTENT_DIR}, log);
    ASSERT_TRUE(world.Load("Startup"));
    ASSERT_FALSE(DynamicDataController::Ins->IsLoadData);
    auto* shop = dynamic_cast<SkinShopController*>(
        CanvasManager::Ins->OpenUI(UiConfig::Skin, UIParams{}, CanvasManager::IN_FRONT));
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->HiderSkinButton.empty());
    for (int frame = 0; frame < 600 && !DynamicDataController::Ins->IsLoadData; ++frame) {
        world.Frame();
    }
    ASSERT_TRUE(DynamicDataController::Ins->IsLoadData);
    world.Frame(30);
    EXPECT_EQ(shop->HiderSkinButton.size(), 8u);
    EXPECT_EQ(shop->SeekerSkinButton.size(), 8u);
    EXPECT_EQ(Look(*shop->HiderSkinButton[0]), 'S');
}

} // namespace
} // namespace lantern
