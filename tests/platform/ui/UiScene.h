#pragma once

#include "core/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/Canvas.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/UiRect.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern::testing {

// A headless engine with the interface installed, one overlay canvas at one pixel per unit on
// a 1000 x 2000 screen, and helpers to place elements on it.
class UiScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    UiScene() {
        events = InstallUi(engine);
        input = engine.GetSystem<Input>();
        script = input->Scripted();
        script->SetScreenSize({1000, 2000});
        WorldObject* root = engine.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->scaling = CanvasScaling::FixedPixels;
        root->AddComponent<UiRect>();
        Frame();
    }

    void Frame() { engine.Tick(FRAME); }

    // [Units: canvas units] an element anchored at one point of its parent.
    UiRect* Element(const std::string& name, WorldObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        WorldObject* object = engine.CreateObject(name, parent != nullptr ? parent : &canvas->Object());
        auto* rect = object->AddComponent<UiRect>();
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    // An element with an image, so that it catches pointers.
    UiRect* Panel(const std::string& name, WorldObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
        UiRect* rect = Element(name, parent, anchor, position, size);
        rect->Object().AddComponent<Image>();
        return rect;
    }

    void Tap(Vec2 at, int finger = 0) {
        script->BeginTouch(finger, at);
        Frame();
        script->EndTouch(finger);
        Frame();
    }

    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    PointerDispatcher* events = nullptr;
    Input* input = nullptr;
    ScriptedInput* script = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    ExpectNear(actual.min, expected.min, what + " (min)");
    ExpectNear(actual.size, expected.size, what + " (size)");
}

} // namespace lantern::testing
