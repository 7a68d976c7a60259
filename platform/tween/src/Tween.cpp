/*
 * A handle that watches its tween weakly, so holding it keeps nothing running. A handle whose
 * state is gone counts as inactive, and one made without a state is already complete.
 */
#include "tween/Tween.h"

#include "TweenState.h"

namespace lantern {

Tween::Tween() {
    completion.MarkDone();
}

Tween::Tween(const std::shared_ptr<TweenState>& state) : state(state), completion(state->GetCompletion()) {}

bool Tween::IsActive() const {
    std::shared_ptr<TweenState> locked = state.lock();
    return locked != nullptr && !locked->HasEnded();
}

void Tween::Kill(bool complete) {
    std::shared_ptr<TweenState> locked = state.lock();
    if (locked == nullptr) {
        return;
    }
    if (complete) {
        locked->Finish();
    } else {
        locked->Stop();
    }
}

} // namespace lantern
