#include "TweenState.h"

#include "core/Time.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

int CycleCount(int loops) {
    return loops >= 1 ? loops : 1;
}

} // namespace

TweenState::TweenState(TweenTrack track, float duration, TweenDef def, uint64_t createdFrame, bool writes)
    : track(std::move(track)), duration(std::max(0.0f, duration)), def(std::move(def)),
      createdFrame(createdFrame), writes(writes) {
    delayLeft = std::max(0.0f, this->def.delay);
    if (delayLeft <= 0) {
        Begin();
    }
}

TweenState::TweenState(std::vector<std::shared_ptr<TweenState>> members, std::function<void()> onComplete,
                       uint64_t createdFrame)
    : members(std::move(members)), isGroup(true), createdFrame(createdFrame) {
    def.onComplete = std::move(onComplete);
    begun = true;
}

void TweenState::Advance(float scaledSeconds, float unscaledSeconds, uint64_t frame) {
    if (ended) {
        return;
    }
    if (TargetGone()) {
        Stop();
        return;
    }
    // A tween made during a frame starts counting with the next one: the time of the frame it
    // was made in had already passed.
    if (frame == createdFrame) {
        return;
    }
    if (isGroup) {
        AdvanceGroup();
        return;
    }
    double seconds = def.unscaledTime ? unscaledSeconds : scaledSeconds;
    if (delayLeft > 0) {
        delayLeft -= seconds;
        if (delayLeft > Time::TOLERANCE) {
            return;
        }
        seconds = std::max(0.0, -delayLeft);
        delayLeft = 0;
    }
    if (!begun) {
        Begin();
    }
    AdvanceTween(seconds);
}

void TweenState::AdvanceTween(double seconds) {
    elapsed += seconds;
    if (duration <= 0) {
        // Every cycle of a zero-length tween ends at once; one that repeats forever sits on its end.
        if (def.loops == -1) {
            Write(1);
        } else {
            Finish();
        }
        return;
    }
    if (elapsed + Time::TOLERANCE >= duration) {
        int cyclesPassed =
            static_cast<int>(std::min(1e9, std::floor((elapsed + Time::TOLERANCE) / duration)));
        if (def.loops != -1 && cyclesDone + cyclesPassed >= CycleCount(def.loops)) {
            Finish();
            return;
        }
        // Only the parity of the count matters for a yoyo, so wrapping a huge count is harmless.
        cyclesDone = (cyclesDone + cyclesPassed) % 1000000000;
        elapsed = std::max(0.0, elapsed - cyclesPassed * duration);
    }
    if (writes) {
        Write(CycleShare(elapsed));
    }
}

float TweenState::CycleShare(double cycleSeconds) const {
    float progress = static_cast<float>(cycleSeconds / duration);
    bool backward = def.loopMode == LoopMode::Yoyo && cyclesDone % 2 == 1;
    float eased = ApplyEase(def.ease, progress);
    return backward ? 1 - eased : eased;
}

void TweenState::AdvanceGroup() {
    // Members come before their group in the runner's list, so they have already moved this frame.
    for (const auto& member : members) {
        if (!member->HasEnded()) {
            return;
        }
    }
    End(true);
}

void TweenState::Finish() {
    if (ended) {
        return;
    }
    if (isGroup) {
        for (const auto& member : members) {
            member->Finish();
        }
        End(true);
        return;
    }
    if (TargetGone()) {
        // Completing would write into something that no longer exists.
        End(false);
        return;
    }
    if (!begun) {
        Begin();
    }
    // A yoyo with an even number of cycles ends where it began.
    bool endsAtStart = def.loopMode == LoopMode::Yoyo && def.loops != -1 && CycleCount(def.loops) % 2 == 0;
    Write(endsAtStart ? 0.0f : 1.0f);
    End(true);
}

void TweenState::Stop() {
    if (ended) {
        return;
    }
    for (const auto& member : members) {
        member->Stop();
    }
    End(false);
}

bool TweenState::TargetGone() const {
    return !def.target.Id().IsNull() && !def.target.IsValid();
}

void TweenState::Begin() {
    begun = true;
    if (track.begin && writes) {
        track.begin();
    }
}

void TweenState::Write(float eased) {
    if (writes) {
        track.apply(eased);
    }
}

void TweenState::End(bool callBack) {
    ended = true;
    completion.MarkDone();
    // Dropped before calling back, so the callback runs once and what the tween captured is freed.
    std::function<void()> onComplete = std::move(def.onComplete);
    def.onComplete = nullptr;
    track = {};
    members.clear();
    if (callBack && onComplete) {
        onComplete();
    }
}

} // namespace lantern
