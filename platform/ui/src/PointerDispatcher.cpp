#include "interface/PointerDispatcher.h"

#include "core/Engine.h"
#include "input/Input.h"
#include "interface/Canvas.h"
#include "interface/Graphic.h"
#include "interface/PointerHandler.h"
#include "interface/UiRect.h"

#include <algorithm>

namespace lantern {

namespace {

// One catching graphic is enough, and the object needs no handler of its own, so a plain panel
// still blocks what lies behind it.
bool CatchesPointers(const WorldObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<const Graphic*>(object.ComponentAt(i));
            graphic != nullptr && graphic->CatchesPointers()) {
            return true;
        }
    }
    return false;
}

// The first active handler on the object or above it.
Component* FindHandler(WorldObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        for (int i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            // A disabled handler is passed over and the search goes on, so one higher up may take
            // the press.
            if (dynamic_cast<PointerHandler*>(component) != nullptr && component->IsActiveAndEnabled()) {
                return component;
            }
        }
    }
    return nullptr;
}

// Looks the handler up afresh before a call, since it may have been removed or disabled after the
// press began.
PointerHandler* ActiveHandler(const Ref<Component>& handler) {
    Component* component = handler.Get();
    return component != nullptr && component->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(component)
                                                                   : nullptr;
}

int Depth(const WorldObject* object) {
    int depth = 0;
    for (; object->Parent() != nullptr; object = object->Parent()) {
        ++depth;
    }
    return depth;
}

// Hierarchy order: parents before children, siblings (and roots) in their order.
bool ComesBefore(const WorldObject* a, const WorldObject* b) {
    int depthA = Depth(a);
    int depthB = Depth(b);
    const WorldObject* upA = a;
    const WorldObject* upB = b;
    for (; depthA > depthB; --depthA) {
        upA = upA->Parent();
    }
    for (; depthB > depthA; --depthB) {
        upB = upB->Parent();
    }
    if (upA == upB) {
        return upB == b && upA != a; // b is an ancestor of a: b first
    }
    while (upA->Parent() != upB->Parent()) {
        upA = upA->Parent();
        upB = upB->Parent();
    }
    return upA->SiblingIndex() < upB->SiblingIndex();
}

// Camera canvases before overlays, then by sort order, ties in hierarchy order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    bool aOverlay = a->drawMode == CanvasDrawMode::ScreenOverlay;
    bool bOverlay = b->drawMode == CanvasDrawMode::ScreenOverlay;
    if (aOverlay != bOverlay) {
        return bOverlay;
    }
    if (a->sortOrder != b->sortOrder) {
        return a->sortOrder < b->sortOrder;
    }
    return ComesBefore(&a->Object(), &b->Object());
}

} // namespace

void PointerDispatcher::Add(Canvas& canvas) {
    canvases.push_back(&canvas);
}

void PointerDispatcher::Remove(const Canvas& canvas) {
    std::erase(canvases, &canvas);
}

const std::vector<Canvas*>& PointerDispatcher::DrawnCanvases() const {
    drawn.clear();
    for (Canvas* canvas : canvases) {
        if (OutermostCanvas(canvas->Object()) == canvas) {
            drawn.push_back(canvas);
        }
    }
    // Insertion sort: a handful of canvases, and no scratch buffer to allocate.
    for (size_t i = 1; i < drawn.size(); ++i) {
        Canvas* moving = drawn[i];
        size_t at = i;
        for (; at > 0 && DrawsBefore(moving, drawn[at - 1]); --at) {
            drawn[at] = drawn[at - 1];
        }
        drawn[at] = moving;
    }
    return drawn;
}

WorldObject* PointerDispatcher::FindHits(Vec2 screenPoint, std::vector<WorldObject*>* all) const {
    Vec2 screenSize = CurrentScreenSize(engine);
    // Both lists are the dispatcher's own, refilled here: nothing in the loop asks for them.
    const std::vector<Canvas*>& drawnNow = DrawnCanvases();
    for (auto canvas = drawnNow.rbegin(); canvas != drawnNow.rend(); ++canvas) {
        CollectDrawOrder(**canvas, order);
        for (auto element = order.rbegin(); element != order.rend(); ++element) {
            WorldObject& object = (*element)->Object();
            if (!CatchesPointers(object) || !(*element)->ScreenRect(screenSize).Contains(screenPoint)) {
                continue;
            }
            if (all == nullptr) {
                return &object;
            }
            all->push_back(&object);
        }
    }
    return all != nullptr && !all->empty() ? all->front() : nullptr;
}

std::vector<WorldObject*> PointerDispatcher::RaycastAll(Vec2 screenPoint) const {
    std::vector<WorldObject*> hits;
    FindHits(screenPoint, &hits);
    return hits;
}

WorldObject* PointerDispatcher::Raycast(Vec2 screenPoint) const {
    return FindHits(screenPoint, nullptr);
}

bool PointerDispatcher::IsPointerOverInterface(int pointerId) const {
    const Input* input = engine.GetSystem<Input>();
    std::optional<Pointer> pointer = input != nullptr ? input->FindPointer(pointerId) : std::nullopt;
    // An id that matches no pointer counts as not being over the interface.
    return pointer.has_value() && Raycast(pointer->position) != nullptr;
}

bool PointerDispatcher::IsPointerOverInterface() const {
    const Input* input = engine.GetSystem<Input>();
    return input != nullptr && Raycast(input->Primary().position) != nullptr;
}

void PointerDispatcher::OnFrameBegin(Engine&) {
    const Input* input = engine.GetSystem<Input>();
    if (input == nullptr) {
        return;
    }
    input->CollectPointers(framePointers);
    for (const Pointer& pointer : framePointers) {
        Press* press = FindPress(pointer.id);
        if (pointer.pressed) {
            if (press != nullptr) {
                EndPress(pointer.id, press->lastPosition, false);
            }
            BeginPress(pointer.id, pointer.position);
        } else if (press != nullptr && pointer.held && pointer.position != press->lastPosition) {
            Drag(*press, pointer.position);
        }
        if (pointer.released) {
            EndPress(pointer.id, pointer.position, pointer.canceled);
        }
    }
}

PointerDispatcher::Press* PointerDispatcher::FindPress(int pointerId) {
    for (Press& press : presses) {
        if (press.pointerId == pointerId) {
            return &press;
        }
    }
    return nullptr;
}

void PointerDispatcher::BeginPress(int pointerId, Vec2 position) {
    WorldObject* hit = Raycast(position);
    Component* handler = FindHandler(hit);
    // With no handler nothing is recorded, so later drags and the release of this pointer are
    // ignored.
    if (handler == nullptr) {
        return;
    }
    // Both positions start at the press point, which makes the first drag count from there: down
    // at (10, 10), then a move to (13, 10), gives delta (3, 0).
    presses.push_back(Press{pointerId, handler, position, position});
    dynamic_cast<PointerHandler*>(handler)->OnPointerDown(PointerEvent{.pointerId = pointerId,
                                                                       .position = position,
                                                                       .pressPosition = position,
                                                                       .delta = {},
                                                                       .hitObject = hit});
}

void PointerDispatcher::Drag(Press& press, Vec2 position) {
    PointerEvent event{.pointerId = press.pointerId,
                       .position = position,
                       .pressPosition = press.pressPosition,
                       .delta = position - press.lastPosition,
                       .hitObject = Raycast(position)};
    // Replaced only after the event has taken its delta from the old value, and before the handler
    // runs, so press is not touched after outside code has been called.
    press.lastPosition = position;
    if (PointerHandler* handler = ActiveHandler(press.handler); handler != nullptr) {
        handler->OnDrag(event);
    }
}

void PointerDispatcher::EndPress(int pointerId, Vec2 position, bool canceled) {
    Press* press = FindPress(pointerId);
    if (press == nullptr) {
        return;
    }
    Press ended = *press;
    std::erase_if(presses, [pointerId](const Press& each) { return each.pointerId == pointerId; });
    if (PointerHandler* handler = ActiveHandler(ended.handler); handler != nullptr) {
        handler->OnPointerUp(PointerEvent{.pointerId = pointerId,
                                          .position = position,
                                          .pressPosition = ended.pressPosition,
                                          .delta = position - ended.lastPosition,
                                          .hitObject = Raycast(position),
                                          .canceled = canceled});
    }
}

} // namespace lantern
