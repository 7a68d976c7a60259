#pragma once

#include "ads/AdMediation.h"
#include "ads/ScriptedAdNetwork.h"
#include "ads/ScriptedAdPresenter.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lantern::testing {

// A headless engine with the mediation over a scripted network and a scripted presenter.
// Outcomes of rewarded requests are written to `outcomes`: 'C' for complete, 'F' for fail.
class AdScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.25f;

    AdScene() {
        auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
        auto scriptedPresenter = std::make_unique<ScriptedAdPresenter>();
        network = scriptedNetwork.get();
        presenter = scriptedPresenter.get();
        mediation = InstallAds(
            engine, AdsDef{.network = std::move(scriptedNetwork), .presenter = std::move(scriptedPresenter)});
    }

    void Frame() { engine.Tick(FRAME); }

    // Sets up and lets the named kinds load; the others stay loading.
    void SetUpWith(bool rewarded, bool interstitial, bool substitute = true) {
        mediation->Setup(substitute, Color{0, 0, 0, 0});
        if (rewarded) {
            network->Succeed(AdKind::Rewarded);
        }
        if (interstitial) {
            network->Succeed(AdKind::Interstitial);
        }
        Frame();
    }

    // A rewarded request whose outcomes are appended to `into`.
    void RequestVideo(std::string& into, const std::string& where = "winx2") {
        mediation->ShowRewardedVideo([&into] { into += 'C'; }, [&into] { into += 'F'; }, where);
    }

    CapturingLogSink log;
    Engine engine{EngineDef{.seed = 7, .logSink = &log}};
    ScriptedAdNetwork* network = nullptr;
    ScriptedAdPresenter* presenter = nullptr;
    AdMediation* mediation = nullptr;
    std::string outcomes;
};

} // namespace lantern::testing
