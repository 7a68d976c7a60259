#include "ads/ScriptedAdPresenter.h"

namespace lantern {

void ScriptedAdPresenter::ShowFullScreen(AdKind kind, AdShowReport newReport) {
    showing = kind;
    report = std::move(newReport);
    shows[static_cast<int>(kind)] += 1;
}

void ScriptedAdPresenter::ShowBanner(Color background) {
    bannerShown = true;
    bannerBackground = background;
    shows[static_cast<int>(AdKind::Banner)] += 1;
}

void ScriptedAdPresenter::ShowDebugScreen(const std::array<AdLoadStatus, AD_KIND_COUNT>& statuses) {
    debugStatuses = statuses;
}

bool ScriptedAdPresenter::GrantReward() {
    return Report(AdShowEvent::Rewarded, false);
}

bool ScriptedAdPresenter::Close() {
    return Report(AdShowEvent::Closed, true);
}

bool ScriptedAdPresenter::FailToDisplay() {
    return Report(AdShowEvent::DisplayFailed, true);
}

bool ScriptedAdPresenter::Report(AdShowEvent event, bool endsShowing) {
    if (!showing.has_value()) {
        return false;
    }
    // Called through a copy, because the member is cleared first; a ShowFullScreen made from
    // inside the report then keeps its new state.
    AdShowReport target = report;
    if (endsShowing) {
        showing.reset();
        report = nullptr;
    }
    target(event);
    return true;
}

} // namespace lantern
