#pragma once

#include "support/TestWorld.h"

#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/Button.h"
#include "interface/UiRect.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lantern {

// The game's start-up scene and screens from the repository's content, headless, with the
// saved progress loaded and no level. Buttons are pressed with the scripted mouse at their centres, so a
// button hidden under another element or outside the screen does not get the press.
class PopupWorld {
public:
    // `makeRenderer` empty: nothing is drawn.
    explicit PopupWorld(LogSink& sink,
                        std::function<std::unique_ptr<RenderBackend>(Engine& engine)> makeRenderer = {},
                        PlatformKind platform = BuildPlatformKind())
        : world({.contentRoot = LANTERN_CONTENT_DIR,
                 .makeRenderer = std::move(makeRenderer),
                 .platform = platform},
                sink) {
        EXPECT_TRUE(world.Load("Startup"));
        world.Frame();
        // No level is needed under these screens; the loading screen start-up opened would
        // load one and cover them.
        Screens().CloseUI(UiConfig::Loading);
        for (int frame = 0; frame < 600 && !Progress().IsLoadData; ++frame) {
            world.Frame();
        }
        EXPECT_TRUE(Progress().IsLoadData);
    }

    DynamicDataController& Progress() { return *DynamicDataController::Ins; }
    CanvasManager& Screens() { return *CanvasManager::Ins; }
    template <class T> T* Open(const std::string& name, std::optional<UIParams> params = UIParams{}) {
        return dynamic_cast<T*>(Screens().OpenUI(name, params, CanvasManager::IN_FRONT));
    }
    bool IsOpen(const std::string& name) { return Screens().ShownUI(name) != nullptr; }
    int Records(const std::string& name) {
        int count = 0;
        for (const auto& layer : Screens().OpenedUI) {
            for (const Ref<BaseUIMenu>& screen : layer) {
                count += screen && screen->UIID == name ? 1 : 0;
            }
        }
        return count;
    }

    ScriptedInput& Pointer() { return *world.World().GetSystem<Input>()->Scripted(); }

    // Presses and releases the mouse over the button's centre.
    void Click(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        Vec2 centre = button->Object().GetComponent<UiRect>()->ScreenRect().Center();
        Pointer().MoveMouse(centre);
        Pointer().PressMouse();
        world.Frame();
        Pointer().ReleaseMouse();
        world.Frame();
    }
    // Loads a rewarded video, so that the next request shows one.
    void VideoReady() {
        world.network->Succeed(AdKind::Rewarded);
        world.Frame();
    }
    // Ends the video on screen: watched to its reward or closed early.
    void EndVideo(bool rewarded) {
        if (rewarded) {
            world.presenter->GrantReward();
        }
        world.presenter->Close();
        world.Frame(2);
    }
    // Lets the popup animations finish (0.3 s each).
    void Settle() { world.Frame(30); }

    TestWorld world;
};

} // namespace lantern
