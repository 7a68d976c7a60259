#pragma once

#include "core/Component.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/TypeRegistry.h"

#include <array>
#include <functional>

namespace lantern {

class TextLabel;

// Counts a whole number of seconds down to 0 on the text label of its own object, one step
// per second of scaled time, then calls a completion action. A countdown of T seconds shows T
// at once and 0 after T seconds, and calls the action in that same step, while its routine is
// still the current one: the action may start the next countdown on this component, stop this
// one, or close the object; the running routine's frame stays alive until its step returns.
// Deactivating the object ends the countdown without calling the action.
class TimerCountdown : public Component {
public:
    enum class CountDownType : int32_t { Minutes = 0, Second = 1 };

    CountDownType countDownType = CountDownType::Minutes;

    // [Units: s] shows `time` at once and calls `OnComplete` (may be empty) when it reaches 0. A
    // countdown already running goes on; only the new one can be stopped with StopCountDown.
    void StartCountDown(int time, std::function<void()> OnComplete);
    // Stops the countdown started last; the label keeps its text. Idle: nothing happens.
    void StopCountDown();

    static void Describe(TypeBuilder<TimerCountdown>& type);

private:
    void GetCountDownTextReference();
    void SetTimeText(int time);
    Routine CountDown(int time, std::function<void()> OnComplete);

    Ref<TextLabel> countDownText;
    RoutineHandle countDown;
    LogOnce missingText;
};

inline auto EnumNames(TimerCountdown::CountDownType) {
    return std::to_array<EnumName<TimerCountdown::CountDownType>>({
        {"Minutes", TimerCountdown::CountDownType::Minutes},
        {"Second", TimerCountdown::CountDownType::Second},
    });
}

} // namespace lantern
