#include "window/WindowSuspension.h"

#include "core/Engine.h"

namespace lantern {

void WindowSuspension::Apply(const WindowEvents& events) {
    hadFocus = hadFocus || events.focused || events.focusGained;
    engine.SetSuspended(SuspendReason::Minimised, events.minimised);
    engine.SetSuspended(SuspendReason::FocusLost, def.pauseWhenUnfocused && hadFocus && !events.focused);
}

} // namespace lantern
