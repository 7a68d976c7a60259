#include "ui/screens/GamePlayUIController.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "input/Input.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/PointerDispatcher.h"
#include "interface/UiRect.h"

namespace lantern {

void GamePlayUIController::OnFrame() {
    const Input* input = GetEngine().GetSystem<Input>();
    if (input == nullptr) {
        return;
    }
    if (!IsStickOffered()) {
        // The widget ends its own press when it is hidden; only the placement's part is left.
        isTouching = false;
        ShowStick(false);
        return;
    }
    Pointer pointer = input->Primary();
    if (pointer.pressed) {
        if (IsOverInterface()) {
            return;
        }
        Press(pointer.id, pointer.position);
        // A tap within one frame is over as soon as it began; without this the stick would
        // stay pressed, and the arrow keys locked out, until the next press.
        if (pointer.released) {
            Release(pointer.id, pointer.position);
        }
    } else if (pointer.held && isTouching) {
        _mJoyStick->OnDrag(PointerEvent::At(pointer.id, pointer.position));
    } else if (pointer.released && isTouching) {
        Release(pointer.id, pointer.position);
    } else {
        ShowStick(false);
    }
}

bool GamePlayUIController::IsStickOffered() const {
    const FloatingJoystick* stick = _mJoyStick.Get();
    return stick != nullptr && stick->IsActiveAndEnabled();
}

bool GamePlayUIController::IsOverInterface() const {
    const PointerDispatcher* events = GetEngine().GetSystem<PointerDispatcher>();
    return events != nullptr && events->IsPointerOverInterface();
}

void GamePlayUIController::Press(int pointerId, Vec2 position) {
    isTouching = true;
    ShowStick(true);
    PlaceStick(position);
    _mJoyStick->OnPointerDown(PointerEvent::At(pointerId, position));
}

void GamePlayUIController::Release(int pointerId, Vec2 position) {
    ShowStick(false);
    isTouching = false;
    _mJoyStick->OnPointerUp(PointerEvent::At(pointerId, position));
}

void GamePlayUIController::PlaceStick(Vec2 position) {
    UiRect* parent = JoyStickParent.Get();
    UiRect* stick = JoyStickRect.Get();
    if (parent == nullptr || stick == nullptr) {
        return;
    }
    const Canvas* canvas = _mCanvas.Get();
    bool overlay = canvas == nullptr || canvas->drawMode == CanvasDrawMode::ScreenOverlay;
    Vec2 local;
    if (ScreenPointToLocalPointInRectangle(*parent, position, overlay ? nullptr : _mCamera.Get(), local)) {
        stick->anchoredPosition = local;
    }
}

void GamePlayUIController::ShowStick(bool show) {
    if (UiRect* stick = JoyStickRect.Get(); stick != nullptr && stick->Object().OwnActive() != show) {
        stick->Object().SetActive(show);
    }
}

void GamePlayUIController::Describe(TypeBuilder<GamePlayUIController>& type) {
    type.Name("GamePlayUIController")
        .Field("JoyStickParent", &GamePlayUIController::JoyStickParent)
        .Field("JoyStickRect", &GamePlayUIController::JoyStickRect)
        .Field("_mJoyStick", &GamePlayUIController::_mJoyStick)
        .Field("_mCanvas", &GamePlayUIController::_mCanvas)
        .Field("_mCamera", &GamePlayUIController::_mCamera)
        .State(&GamePlayUIController::isTouching);
}

} // namespace lantern
