#include "UiScene.h"

#include "interface/Button.h"
#include "interface/PointerHandler.h"
#include "interface/TextLabel.h"

#include <functional>
#include <vector>

namespace lantern::testing {
namespace {

using PointerDispatcherTest = UiScene;

// Notes every pointer event it gets: "down 500,1000 on A".
class RecordingHandler : public Component, public PointerHandler {
public:
    // In order of arrival, so one comparison checks the number, sequence and content of the
    // events.
    std::vector<std::string> seen;

    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }

private:
    // The object named is the one under the pointer, which need not be the one that carries this
    // handler, and it can be null when the pointer is over nothing. Positions are cut to whole
    // pixels.
    void Note(const std::string& what, const PointerEvent& event) {
        seen.push_back(what + " " + std::to_string(static_cast<int>(event.position.x)) + "," +
                       std::to_string(static_cast<int>(event.position.y)) + " on " +
                       (event.hitObject != nullptr ? event.hitObject->Name() : "nothing"));
    }
};

// Back covers 300 to 700 across and Front 450 to 550, so 500,1000 hits both and 650,1000 only
// Back. Front was made later and lies on top, hence it is listed first.
TEST_F(PointerDispatcherTest, OnlyActiveElementsThatCatchPointersCountAndTheTopmostWins) {
    const Vec2 MID{0.5f, 0.5f};
    UiRect* back = Panel("Back", nullptr, MID, {0, 0}, {400, 400});
    Panel("Front", nullptr, MID, {0, 0}, {100, 100});
    Panel("Hidden", nullptr, MID, {0, 400}, {100, 100})->Object().SetActive(false);
    UiRect* group = Element("Group", nullptr, MID, {0, -400}, {100, 100});
    group->Object().SetActive(false);
    // This panel is active itself; only its parent is not, and that is enough to take it out.
    Panel("InHiddenGroup", &group->Object(), MID, {0, 0}, {100, 100});
    Element("Label", nullptr, MID, {400, 0}, {100, 100})->Object().AddComponent<TextLabel>();
    UiRect* quiet = Panel("Quiet", nullptr, MID, {-400, 0}, {100, 100});
    quiet->Object().GetComponent<Image>()->raycastTarget = false;

    struct Case {
        std::string what;
        Vec2 point;
        std::string hits;
    };
    std::vector<Case> cases = {
        {"both panels", {500, 1000}, "Front Back"},
        {"the back panel only", {650, 1000}, "Back"},
        {"an inactive panel", {500, 1400}, ""},
        {"a panel in an inactive group", {500, 600}, ""},
        {"a label", {900, 1000}, ""},
        {"an image that lets pointers through", {100, 1000}, ""},
        {"nothing", {10, 10}, ""},
    };
    for (const Case& item : cases) {
        std::string hits;
        for (WorldObject* hit : events->RaycastAll(item.point)) {
            hits += (hits.empty() ? "" : " ") + hit->Name();
        }
        EXPECT_EQ(hits, item.hits) << item.what;
        // RaycastAll is asked about a point directly, while the pointer query depends on the mouse
        // position, so a frame runs first.
        script->MoveMouse(item.point);
        Frame();
        EXPECT_EQ(events->IsPointerOverInterface(MOUSE_POINTER_ID), !item.hits.empty()) << item.what;
    }

    back->Object().MoveToLastSibling();
    EXPECT_EQ(events->Raycast({500, 1000}), &back->Object()) << "a later sibling is drawn over the earlier";

    // A canvas with a higher sort order is over this one, wherever it is in the hierarchy.
    WorldObject* popupRoot = engine.CreateObject("Popups");
    popupRoot->AddComponent<Canvas>()->sortOrder = 1;
    WorldObject* popup = engine.CreateObject("Popup", popupRoot);
    popup->AddComponent<UiRect>()->SetStretchAll();
    popup->AddComponent<Image>();
    // As first sibling it would lie beneath the other canvas if the hierarchy decided; the sort
    // order of 1 has to win.
    popupRoot->MoveToFirstSibling();
    EXPECT_EQ(events->Raycast({500, 1000}), popup);
}

TEST_F(PointerDispatcherTest, CanvasesDrawBySortOrderThenHierarchyWhateverOrderTheyWereEnabledIn) {
    auto canvasOn = [&](const char* name, WorldObject* parent, int sortOrder) {
        WorldObject* object = engine.CreateObject(name, parent);
        object->SetActive(false);
        object->AddComponent<Canvas>()->sortOrder = sortOrder;
        return object;
    };
    WorldObject* first = canvasOn("First", nullptr, 0);
    WorldObject* second = canvasOn("Second", nullptr, 0);
    WorldObject* inner = canvasOn("Inner", second, 5);
    WorldObject* top = canvasOn("Top", nullptr, 2);
    for (WorldObject* object : {top, inner, second, first}) {
        object->SetActive(true);
    }
    auto drawn = [&] {
        std::string names;
        for (const Canvas* canvas : events->DrawnCanvases()) {
            if (canvas->Object().Name() != "Canvas") {
                names += (names.empty() ? "" : " ") + canvas->Object().Name();
            }
        }
        return names;
    };
    EXPECT_EQ(drawn(), "First Second Top")
        << "ties in hierarchy order; a canvas inside another is not its own";
    first->MoveToLastSibling();
    EXPECT_EQ(drawn(), "Second First Top");
    top->GetComponent<Canvas>()->SetEnabled(false);
    second->SetActive(false);
    EXPECT_EQ(drawn(), "First");
}

// Finger 4 goes down first, on empty screen, and finger 7 second, on the panel. Asking without an
// id follows the first finger, so the answer changes to true once finger 4 is gone and finger 7
// takes its place.
TEST_F(PointerDispatcherTest, PointerOverInterfaceAsksAboutOneFingerOrThePrimaryPointer) {
    Panel("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    script->BeginTouch(4, {10, 10});
    script->BeginTouch(7, {500, 1000});
    Frame();
    EXPECT_FALSE(events->IsPointerOverInterface()) << "the primary pointer is the first finger";
    EXPECT_FALSE(events->IsPointerOverInterface(4));
    EXPECT_TRUE(events->IsPointerOverInterface(7));
    EXPECT_FALSE(events->IsPointerOverInterface(9)) << "no such finger";

    script->EndTouch(4);
    Frame();
    Frame();
    EXPECT_TRUE(events->IsPointerOverInterface());
}

TEST_F(PointerDispatcherTest, AClickIsAPressAndAReleaseOverTheButtonByTheSamePointer) {
    UiRect* rect = Panel("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Panel("Icon", &rect->Object(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    auto* button = rect->Object().AddComponent<Button>();
    int clicks = 0;
    Subscription counting = button->onClick.Subscribe([&] { ++clicks; });

    const Vec2 ON{500, 1000};
    const Vec2 ICON{505, 1005};
    const Vec2 OFF{100, 100};
    struct Case {
        std::string what;
        std::function<void()> play;
        int clicks;
    };
    std::vector<Case> cases = {
        {"a tap", [&] { Tap(ON); }, 1},
        {"a tap on its icon", [&] { Tap(ICON); }, 1},
        {"a mouse click",
         [&] {
             script->MoveMouse(ON);
             script->PressMouse();
             Frame();
             script->ReleaseMouse();
             Frame();
         },
         1},
        {"out and back in before the release",
         [&] {
             script->BeginTouch(0, ON);
             Frame();
             script->MoveTouch(0, OFF);
             Frame();
             script->MoveTouch(0, ON);
             Frame();
             script->EndTouch(0);
             Frame();
         },
         1},
        {"canceled by the system over it",
         [&] {
             script->BeginTouch(0, ON);
             Frame();
             script->CancelTouch(0);
             Frame();
         },
         0},
        {"released elsewhere",
         [&] {
             script->BeginTouch(0, ON);
             Frame();
             script->MoveTouch(0, OFF);
             Frame();
             script->EndTouch(0);
             Frame();
         },
         0},
        {"pressed elsewhere, released over it",
         [&] {
             script->BeginTouch(0, OFF);
             Frame();
             script->MoveTouch(0, ON);
             Frame();
             script->EndTouch(0);
             Frame();
         },
         0},
        {"another finger lifted over it",
         [&] {
             script->BeginTouch(0, ON);
             Frame();
             script->BeginTouch(1, OFF);
             Frame();
             script->MoveTouch(0, OFF);
             script->MoveTouch(1, ON);
             Frame();
             script->EndTouch(1);
             Frame();
             script->EndTouch(0);
             Frame();
         },
         0},
        {"inactive",
         [&] {
             rect->Object().SetActive(false);
             Tap(ON);
         },
         0},
        {"not interactable",
         [&] {
             button->interactable = false;
             Tap(ON);
         },
         0},
        {"hidden and shown again while pressed",
         [&] {
             script->BeginTouch(0, ON);
             Frame();
             rect->Object().SetActive(false);
             Frame();
             rect->Object().SetActive(true);
             script->EndTouch(0);
             Frame();
         },
         0},
    };
    for (const Case& item : cases) {
        clicks = 0;
        rect->Object().SetActive(true);
        button->interactable = true;
        item.play();
        EXPECT_EQ(clicks, item.clicks) << item.what;
    }
}

// The knob is hit first but has no handler, so the press goes up to its parent, the pad. From then
// on the pad hears everything, even while the finger is over Other, whose handler gets nothing.
TEST_F(PointerDispatcherTest, ThePressedHandlerGetsEveryDragAndTheReleaseWhereverThePointerGoes) {
    UiRect* pad = Panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Panel("Knob", &pad->Object(), {0.5f, 0.5f}, {0, 0}, {50, 50}); // no handler of its own
    auto* padHandler = pad->Object().AddComponent<RecordingHandler>();
    UiRect* other = Panel("Other", nullptr, {0.5f, 0.5f}, {0, 400}, {200, 200});
    auto* otherHandler = other->Object().AddComponent<RecordingHandler>();

    script->BeginTouch(0, {500, 1000});
    Frame();
    Frame(); // no movement, no drag
    script->MoveTouch(0, {900, 100});
    Frame();
    script->MoveTouch(0, {500, 1400});
    Frame();
    script->EndTouch(0);
    Frame();

    EXPECT_EQ(padHandler->seen, (std::vector<std::string>{"down 500,1000 on Knob", "drag 900,100 on nothing",
                                                          "drag 500,1400 on Other", "up 500,1400 on Other"}));
    EXPECT_TRUE(otherHandler->seen.empty());

    // A press on nothing that catches pointers reaches no one.
    Tap({10, 10});
    EXPECT_EQ(padHandler->seen.size(), 4u);
}

// Neither the drag nor the release arrives after the panel is hidden, so a component that must let
// go of something cannot rely on OnPointerUp alone.
TEST_F(PointerDispatcherTest, AHandlerHiddenDuringAPressHearsNoMoreOfIt) {
    UiRect* pad = Panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* handler = pad->Object().AddComponent<RecordingHandler>();
    script->BeginTouch(0, {500, 1000});
    Frame();
    pad->Object().SetActive(false);
    script->MoveTouch(0, {510, 1000});
    Frame();
    script->EndTouch(0);
    Frame();
    EXPECT_EQ(handler->seen, (std::vector<std::string>{"down 500,1000 on Pad"}));
}

TEST_F(PointerDispatcherTest, APressWhoseInputGoesAwayIsStillReleased) {
    UiRect* pad = Panel("Pad", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* handler = pad->Object().AddComponent<RecordingHandler>();
    script->BeginTouch(0, {500, 1000});
    Frame();
    // The new input has no touch, so the finger vanishes without ever being lifted. The handler
    // still gets its release, at the last known position. The screen size is the same, so Pad is
    // still under that point.
    InstallInput(engine, std::make_unique<ScriptedInput>(ScriptedInputDef{.screenSize = {1000, 2000}}));
    Frame();
    EXPECT_EQ(handler->seen, (std::vector<std::string>{"down 500,1000 on Pad", "up 500,1000 on Pad"}));
}

} // namespace
} // namespace lantern::testing
