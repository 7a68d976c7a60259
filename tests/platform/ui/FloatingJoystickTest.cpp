#include "UiScene.h"

#include "interface/FloatingJoystick.h"

#include <functional>
#include <vector>

namespace lantern::testing {
namespace {

// A joystick over the whole screen at 2 px per unit: a 100-unit background (range 50 units,
// 100 px) with a handle at its centre.
class FloatingJoystickTest : public UiScene {
protected:
    FloatingJoystickTest() {
        canvas->scaleFactor = 2;
        area = Panel("Joystick", nullptr, {0.5f, 0.5f}, {}, {});
        area->SetStretchAll();
        // Fully transparent, yet the image still catches the presses that start the stick.
        area->Object().GetComponent<Image>()->color = {1, 1, 1, 0};
        background = Element("Background", &area->Object(), {0.5f, 0.5f}, {0, 0}, {100, 100});
        handle = Element("Handle", &background->Object(), {0.5f, 0.5f}, {0, 0}, {40, 40});
        joystick = area->Object().AddComponent<FloatingJoystick>();
        joystick->background = background;
        joystick->handle = handle;
        Frame();
    }

    // The handle position is the direction times the range in units: 0.5 to the right over a range
    // of 50 gives 25.
    void ExpectStick(Vec2 direction, Vec2 handlePosition, const std::string& what) {
        ExpectNear(joystick->Direction(), direction, what + ": direction");
        ExpectNear(handle->anchoredPosition, handlePosition, what + ": handle");
    }

    UiRect* area = nullptr;
    UiRect* background = nullptr;
    UiRect* handle = nullptr;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(FloatingJoystickTest, DirectionIsTheDragOverTheRangeHeldWithinIt) {
    struct Step {
        std::string what;
        std::function<void()> act;
        Vec2 direction;
        Vec2 handle;
    };
    // The steps form one continuous touch and must run in this order. Each drag is measured from
    // the press at 300,400, not from the step before.
    std::vector<Step> steps = {
        {"press",
         [&] {
             script->BeginTouch(0, {300, 400});
         },
         {0, 0},
         {0, 0}},
        {"half the range right",
         [&] {
             script->MoveTouch(0, {350, 400});
         },
         {0.5f, 0},
         {25, 0}},
        {"the full range down",
         [&] {
             script->MoveTouch(0, {300, 300});
         },
         {0, -1},
         {0, -50}},
        {"far beyond, up and right",
         [&] {
             // The drag is 300,400 px, 500 px long and five times the range, so it is cut to
             // length 1 in the same direction: 0.6,0.8, with the handle at 30,40.
             script->MoveTouch(0, {600, 800});
         },
         {0.6f, 0.8f},
         {30, 40}},
        {"a smaller range",
         [&] {
             // Half the range is 25 units or 50 px, so 25 px to the right are again a direction of
             // 0.5, but the handle moves only 12.5 units.
             joystick->handleRange = 0.5f;
             script->MoveTouch(0, {325, 400});
         },
         {0.5f, 0},
         {12.5f, 0}},
        {"release", [&] { script->EndTouch(0); }, {0, 0}, {0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        Frame();
        ExpectStick(step.direction, step.handle, step.what);
        if (step.what == "press") {
            ExpectNear(background->Placement().pivotPoint, {300, 400}, "the background appears at the press");
        }
    }
}

TEST_F(FloatingJoystickTest, HidingTheStickWhileHeldLetsGoOfIt) {
    script->BeginTouch(0, {300, 400});
    Frame();
    script->MoveTouch(0, {400, 400});
    Frame();
    ExpectStick({1, 0}, {50, 0}, "held");
    area->Object().SetActive(false);
    // No frame runs in between: deactivating the area resets the stick at once.
    ExpectStick({0, 0}, {0, 0}, "hidden");
}

TEST_F(FloatingJoystickTest, GameCodeCanDriveItsHandlersDirectly) {
    // The way the in-match screen places the stick: press, drag and release from its own frame
    // step, also over interface elements the event system would not send to the stick.
    area->Object().GetComponent<Image>()->raycastTarget = false;
    joystick->OnPointerDown(PointerEvent::At(0, {700, 1500}));
    ExpectNear(background->Placement().pivotPoint, {700, 1500}, "background");
    // 70.7107 px both ways make a drag 100 px long, exactly the range. Each handler takes effect
    // without a frame.
    joystick->OnDrag(PointerEvent::At(0, {700 - 70.7107f, 1500 + 70.7107f}));
    ExpectStick({-0.707107f, 0.707107f}, {-35.3553f, 35.3553f}, "on the rim");
    joystick->OnPointerUp(PointerEvent::At(0, {0, 0}));
    ExpectStick({0, 0}, {0, 0}, "released");
}

TEST_F(FloatingJoystickTest, KeysSteerWhileNoFingerHoldsTheStick) {
    const float diagonal = 0.707107f;
    struct Step {
        std::string what;
        std::function<void()> act;
        Vec2 direction;
    };
    std::vector<Step> steps = {
        {"W", [&] { script->PressKey(Key::W); }, {0, 1}},
        {"W and the right arrow: a diagonal of length 1",
         [&] { script->PressKey(Key::Right); },
         {diagonal, diagonal}},
        {"A against the right arrow cancels across", [&] { script->PressKey(Key::A); }, {0, 1}},
        {"a finger takes over from the keys",
         [&] {
             script->BeginTouch(0, {300, 400});
         },
         {0, 0}},
        {"dragged",
         [&] {
             script->MoveTouch(0, {300, 350});
         },
         {0, -0.5f}},
        {"lifted: the keys still held steer again", [&] { script->EndTouch(0); }, {0, 1}},
        {"every key released",
         [&] {
             script->ReleaseKey(Key::W);
             script->ReleaseKey(Key::Right);
             script->ReleaseKey(Key::A);
         },
         {0, 0}},
        {"keys off",
         [&] {
             joystick->keysSteer = false;
             script->PressKey(Key::Down);
         },
         {0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        Frame();
        ExpectNear(joystick->Direction(), step.direction, step.what);
    }
    joystick->keysSteer = true;
    Frame();
    ExpectNear(joystick->Direction(), {0, -1}, "S steers");
    area->Object().SetActive(false);
    Frame();
    ExpectNear(joystick->Direction(), {0, 0}, "a hidden stick reads no keys");
}

} // namespace
} // namespace lantern::testing
