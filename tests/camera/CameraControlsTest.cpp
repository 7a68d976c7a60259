#include "camera/CameraControls.h"
#include "characters/PlayerLevel.h"
#include "vcam/CameraRig.h"

#include <gtest/gtest.h>

#include <array>

namespace lantern {
namespace {

// The player's level with the four shots and their director, the cameras' starting
// priorities given in the order chase, seek, end, menu.
class CameraControlsTest : public ::testing::Test {
protected:
    void Build(std::array<int, 4> priorities) {
        const char* names[] = {"PlayerCam", "PlayerSeekCam", "PlayerWinCam", "MenuCam"};
        for (int i = 0; i < 4; ++i) {
            WorldObject* object = level.scene.engine.CreateObject(names[i]);
            cameras[i] = object->AddComponent<VirtualCamera>();
            cameras[i]->SetPriority(priorities[i]);
        }
        // Its fields are set before it is created, as a scene's are: the list is built then.
        std::unique_ptr<WorldObject> root = level.scene.engine.CreateDormantObject("CameraControls");
        director = root->AddComponent<CameraControls>();
        director->playerCam = cameras[0];
        director->playerSeekCam = cameras[1];
        director->playerWinCam = cameras[2];
        director->menuCam = cameras[3];
        level.scene.engine.Adopt(std::move(root));
        level.scene.Frames(1);
    }

    // The one camera whose priority is strictly above every other's, or -1.
    int OnlyHighest() const {
        int best = 0;
        for (int i = 1; i < 4; ++i) {
            best = cameras[i]->Priority() > cameras[best]->Priority() ? i : best;
        }
        for (int i = 0; i < 4; ++i) {
            if (i != best && cameras[i]->Priority() == cameras[best]->Priority()) {
                return -1;
            }
        }
        return best;
    }

    int Live() const {
        Ref<VirtualCamera> live = level.scene.engine.GetSystem<CameraRig>()->LiveCamera();
        for (int i = 0; i < 4; ++i) {
            if (live == cameras[i]) {
                return i;
            }
        }
        return -1;
    }

    void ExpectShot(int camera, bool onPlayer, const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(OnlyHighest(), camera);
        EXPECT_EQ(Live(), camera);
        if (onPlayer) {
            EXPECT_EQ(cameras[camera]->follow.Get(), &level.player->Object());
            EXPECT_EQ(cameras[camera]->lookAt.Get(), &level.player->Object());
        }
    }

    PlayerLevel level;
    std::array<VirtualCamera*, 4> cameras{};
    CameraControls* director = nullptr;
};

constexpr int CHASE = 0;
constexpr int SEEK = 1;
constexpr int END = 2;
constexpr int MENU = 3;

// A match in one role and how it ends, from a set of starting priorities.
struct ShotCase {
    std::string what;
    std::array<int, 4> priorities;
    GameManager::GameType role;
    bool playerWins;
};

TEST_F(CameraControlsTest, EachMatchRunsThroughItsShotsWhateverTheStartingPriorities) {
    const ShotCase cases[] = {
        {"seeker wins, equal priorities", {10, 10, 10, 10}, GameManager::GameType::Seek, true},
        {"seeker loses, the seek camera already highest", {5, 40, 3, 12}, GameManager::GameType::Seek, false},
        {"hider caught, negative priorities", {-3, -8, -1, -20}, GameManager::GameType::Hide, false},
        {"hider wins, the menu camera highest", {1, 2, 3, 50}, GameManager::GameType::Hide, true},
    };
    for (const ShotCase& each : cases) {
        SCOPED_TRACE(each.what);
        level.~PlayerLevel();
        new (&level) PlayerLevel();
        Build(each.priorities);
        int highest =
            std::max({each.priorities[0], each.priorities[1], each.priorities[2], each.priorities[3]});
        level.Start(each.role);
        level.scene.Frames(1);
        bool seeking = each.role == GameManager::GameType::Seek;
        if (seeking) {
            ExpectShot(SEEK, false, "countdown");
            EXPECT_EQ(cameras[SEEK]->Priority(), highest + 1);
            level.scene.Seconds(5.1f);
        }
        ExpectShot(CHASE, true, "play");
        if (seeking == each.playerWins) {
            for (EnemyControls* enemy : level.enemies) {
                enemy->GetCaught();
            }
        }
        if (!seeking && !each.playerWins) {
            level.player->GetCaught();
        }
        level.scene.Seconds(36);
        ExpectShot(END, true, "end");
        EXPECT_EQ(cameras[END]->Priority(), highest + (seeking ? 3 : 2)) << "one step per switch";
        EXPECT_EQ(cameras[MENU]->Priority(), each.priorities[MENU]) << "no other camera changes";
    }
}

TEST_F(CameraControlsTest, SwitchingToTheLiveCameraAgainRaisesItByOne) {
    Build({4, 9, 2, 7});
    director->LookAtMenuCam();
    EXPECT_EQ(cameras[MENU]->Priority(), 10);
    director->LookAtMenuCam();
    EXPECT_EQ(cameras[MENU]->Priority(), 11);
    EXPECT_EQ(director->GetHighestCameraPriority(), 12);
    level.scene.Frames(1);
    ExpectShot(MENU, false, "menu");
    EXPECT_EQ(cameras[SEEK]->Priority(), 9);
}

} // namespace
} // namespace lantern
