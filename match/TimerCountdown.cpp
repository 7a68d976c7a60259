#include "match/TimerCountdown.h"

#include "core/Log.h"
#include "core/WorldObject.h"
#include "interface/TextLabel.h"

#include <string>

namespace lantern {

void TimerCountdown::StartCountDown(int time, std::function<void()> OnComplete) {
    GetCountDownTextReference();
    countDown = StartRoutine(CountDown(time, std::move(OnComplete)));
}

void TimerCountdown::StopCountDown() {
    if (countDown.IsEmpty()) {
        return;
    }
    StopRoutine(countDown);
    countDown = RoutineHandle();
}

void TimerCountdown::GetCountDownTextReference() {
    if (countDownText.IsValid()) {
        return;
    }
    countDownText = GetComponent<TextLabel>();
    if (!countDownText.IsValid() && !missingText.Done()) {
        // The clock still counts and completes; only its display is missing.
        missingText.Error(GetLog(),
                          "TimerCountdown on '" + Object().PathInTree() +
                              "' has no text label on its object: the count is not shown; add a TextLabel");
    }
}

void TimerCountdown::SetTimeText(int time) {
    if (!countDownText.IsValid()) {
        return;
    }
    std::string digits = std::to_string(time);
    switch (countDownType) {
    case CountDownType::Second:
        countDownText->text = digits;
        break;
    case CountDownType::Minutes:
        countDownText->text = (time < 10 ? "00:0" : "00:") + digits;
        break;
    }
}

Routine TimerCountdown::CountDown(int time, std::function<void()> OnComplete) {
    while (true) {
        SetTimeText(time);
        if (time <= 0) {
            break;
        }
        time -= 1;
        co_await WaitSeconds(1);
    }
    if (OnComplete) {
        OnComplete();
    }
}

void TimerCountdown::Describe(TypeBuilder<TimerCountdown>& type) {
    type.Name("TimerCountdown")
        .Field("countDownType", &TimerCountdown::countDownType)
        .State(&TimerCountdown::countDownText)
        .State(&TimerCountdown::countDown)
        .State(&TimerCountdown::missingText);
}

} // namespace lantern
