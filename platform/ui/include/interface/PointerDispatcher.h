#pragma once

#include "core/EngineSystem.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "input/Pointer.h"

#include <vector>

namespace lantern {

class Canvas;
class Component;
class Engine;
class UiRect;
class WorldObject;

// Sends the pointers of each frame to the interface: at the start of the frame, right after
// the input system has read them, a pointer going down over an element presses the first
// PointerHandler on it or above it, and that handler gets the pointer's drags and release.
//
// Hit tests look at elements that catch pointers (an enabled graphic with raycastTarget on an
// active object) and whose screen rectangle holds the point, topmost first: later canvases
// before earlier ones, and within a canvas the reverse of the drawing order.
class PointerDispatcher : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Interface; }
    explicit PointerDispatcher(Engine& engine) : engine(engine) {}

    // [Units: px] every element catching pointers under the point, topmost first.
    std::vector<WorldObject*> RaycastAll(Vec2 screenPoint) const;
    // [Units: px] the topmost one, or nullptr. Allocates nothing once the dispatcher's lists
    // have grown: presses and drags ask at every frame.
    WorldObject* Raycast(Vec2 screenPoint) const;

    // Whether the pointer with this id (a touch id, or MOUSE_POINTER_ID) is over an element
    // that catches pointers; false for a pointer that does not exist in this frame.
    bool IsPointerOverInterface(int pointerId) const;
    // The same for the primary pointer (the first touch, else the mouse).
    bool IsPointerOverInterface() const;

    // Canvases that are drawn (outermost, enabled, on active objects), in drawing order. The
    // list is the dispatcher's own, valid until the next call or the next change of canvases.
    const std::vector<Canvas*>& DrawnCanvases() const;

    // Called by canvases as they are enabled and disabled; not for game code.
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);

    void OnFrameBegin(Engine& engine) override;
    // Presses still reach the interface over a stopped game: an advert's close button.
    void OnSuspendedFrame(Engine& engine, float) override { OnFrameBegin(engine); }

private:
    struct Press {
        int pointerId;
        Ref<Component> handler;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };

    // The topmost element catching pointers under the point; with `all`, every one of them is
    // added to it as well, topmost first.
    WorldObject* FindHits(Vec2 screenPoint, std::vector<WorldObject*>* all) const;
    void BeginPress(int pointerId, Vec2 position);
    void Drag(Press& press, Vec2 position);
    void EndPress(int pointerId, Vec2 position, bool canceled);
    Press* FindPress(int pointerId);

    Engine& engine;
    std::vector<Press> presses;
    // Enabled canvases on active objects, in the order they were enabled.
    std::vector<Canvas*> canvases;
    // Kept between frames so that a steady frame allocates nothing.
    mutable std::vector<Canvas*> drawn;
    mutable std::vector<UiRect*> order;
    std::vector<Pointer> framePointers;
};

// Registers the interface's component types and adds the event system (and the input system
// before it, when the engine has none yet, so that the pointers are read first). Installing
// twice returns the same event system.
PointerDispatcher* InstallUi(Engine& engine);

} // namespace lantern
