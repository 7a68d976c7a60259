#pragma once

#include "tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern {

// One running tween or group, owned by the runner and reached weakly by handles.
class TweenState {
public:
    // A tween that moves `track` over `duration` seconds per cycle; with `writes` false it keeps
    // its time without moving anything (a tween of looks only where nothing is drawn).
    TweenState(TweenTrack track, float duration, TweenDef def, uint64_t createdFrame, bool writes = true);
    // A group that ends when every member has ended.
    TweenState(std::vector<std::shared_ptr<TweenState>> members, std::function<void()> onComplete,
               uint64_t createdFrame);

    // [Units: s] advances by the frame's time on this tween's clock.
    void Advance(float scaledSeconds, float unscaledSeconds, uint64_t frame);
    // Jumps to the end value and calls back (members first, for a group).
    void Finish();
    // Ends without a callback, leaving values where they are.
    void Stop();

    bool HasEnded() const { return ended; }
    lantern::Completion GetCompletion() const { return completion; }

private:
    bool TargetGone() const;
    void Begin();
    void AdvanceTween(double seconds);
    void AdvanceGroup();
    // The eased share of the current cycle, taking a yoyo's backward cycles into account.
    float CycleShare(double cycleSeconds) const;
    bool LastCycle() const;
    void End(bool callBack);
    void Write(float eased);

    TweenTrack track;
    double duration = 0;
    TweenDef def;
    std::vector<std::shared_ptr<TweenState>> members;
    bool isGroup = false;
    uint64_t createdFrame = 0;
    double delayLeft = 0;
    double elapsed = 0;
    int cyclesDone = 0;
    bool begun = false;
    bool ended = false;
    bool writes = true;
    lantern::Completion completion;
};

} // namespace lantern
