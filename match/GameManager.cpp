#include "match/GameManager.h"

#include "characters/EnemyControls.h"
#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "match/TimerCountdown.h"
#include "rules/GameConfig.h"
#include "services/Services.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

#include <algorithm>

namespace lantern {

GameManager::GameManager() {
    // Raising an event always reaches at least this handler.
    OnPauseGame.Subscribe([] {}).Detach();
    OnChangeCatchNumber.Subscribe([](int) {}).Detach();
}

void GameManager::OnCreate() {
    if (player.IsValid()) {
        subscriptions.push_back(player->OnGetCaught.Subscribe([this] { CaughtPlayer(); }));
        subscriptions.push_back(player->OnGetRescue.Subscribe([this] { RescueCharacter(); }));
        // The pause is the match's: the player's character hears of it from here, as the
        // first listener after the empty one.
        OnPauseGame
            .Subscribe([target = player] {
                if (PlayerControls* paused = target.Get(); paused != nullptr) {
                    paused->OnPauseGame();
                }
            })
            .Detach();
    }
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (!enemy.IsValid()) {
            continue;
        }
        subscriptions.push_back(enemy->OnGetCaught.Subscribe([this] { CaughtCharacter(); }));
        subscriptions.push_back(enemy->OnGetRescue.Subscribe([this] { RescueCharacter(); }));
    }
}

void GameManager::OnEnable() {
    Services::Register(*this);
}

void GameManager::OnDisable() {
    Services::Release(*this);
}

void GameManager::OnStart() {
    characterCaught = 0;
    OpenUI(UiConfig::Home, {}, ScreenService::IN_FRONT);
}

void GameManager::OnFrame() {
    Input* input = GetEngine().GetSystem<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->KeyPressed(Key::Space)) {
        ChooseSeek();
    } else if (input->KeyPressed(Key::A) && !isRoleGiven) {
        // Once the player's character runs, A steers it left on a desktop keyboard; as a role
        // choice it would restart the match under the player's fingers.
        ChooseHide();
    }
}

void GameManager::ChooseSeek() {
    Choose(GameType::Seek, &GameManager::StartSeek);
}

void GameManager::ChooseHide() {
    Choose(GameType::Hide, &GameManager::StartHide);
}

void GameManager::Choose(GameType type, void (GameManager::*start)()) {
    if (isGameEnded) {
        return;
    }
    OpenUI(UiConfig::Boost, UIParams{type, WhileAlive(start)}, ScreenService::IN_FRONT);
}

std::function<void()> GameManager::WhileAlive(void (GameManager::*operation)()) {
    // Screens and clocks outlive the level, so they may call back after this controller is gone.
    Ref<GameManager> self(this);
    return [self, operation] {
        if (GameManager* manager = self.Get(); manager != nullptr) {
            (manager->*operation)();
        }
    };
}

void GameManager::OpenUI(const std::string& name, const UIParams& initParams, int overrideChildIndex) {
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(name, initParams, overrideChildIndex);
        return;
    }
    // A level loaded on its own (tools, tests) has no screens; the match itself is unaffected.
    if (!missingScreens.Done()) {
        missingScreens.Info(GetLog(), "GameManager: no screen manager, so " + name + " is not shown");
    }
}

void GameManager::StartSeek() {
    if (isGameEnded) {
        return;
    }
    isRoleGiven = true;
    if (player.IsValid()) {
        player->StartSeekingCountDown();
    }
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (enemy.IsValid()) {
            enemy->StartHiding();
        }
    }
    StartPrepare();
}

void GameManager::StartHide() {
    if (isGameEnded) {
        return;
    }
    isRoleGiven = true;
    if (player.IsValid()) {
        player->StartHiding();
    }
    int count = static_cast<int>(enemies.size());
    // With no computer characters nobody seeks; the draw from the empty range is skipped.
    int seeker = count > 0 ? GetRandom().RandomInt(0, count) : -1;
    for (int i = 0; i < count; ++i) {
        if (!enemies[i].IsValid()) {
            continue;
        }
        if (i == seeker) {
            enemies[i]->StartSeekingCountDown();
        } else {
            enemies[i]->StartHiding();
        }
    }
    StartPrepare();
}

void GameManager::StartPrepare() {
    OnChangeCatchNumber.Raise(characterCaught);
    timerCountdown = GetEngine().FindFirst<TimerCountdown>();
    if (!timerCountdown.IsValid()) {
        missingClock.Error(GetLog(),
                           "GameManager: no active TimerCountdown in the level, so the match has no clock");
        return;
    }
    timerCountdown->StartCountDown(GameConfig::GetSeekingTime(), WhileAlive(&GameManager::StartCountDown));
}

void GameManager::StartCountDown() {
    if (timerCountdown.IsValid()) {
        timerCountdown->StartCountDown(GameConfig::GetFindingTime(), WhileAlive(&GameManager::TimeIsUp));
    }
}

void GameManager::StopCountDown() {
    if (timerCountdown.IsValid()) {
        timerCountdown->StopCountDown();
    }
}

void GameManager::TimeIsUp() {
    EndGame(characterCaught > GameConfig::SEEKER_WIN_CATCHES);
}

void GameManager::CaughtCharacter() {
    characterCaught += 1;
    OnChangeCatchNumber.Raise(characterCaught);
    if (characterCaught >= static_cast<int>(enemies.size())) {
        EndGame(true);
    }
}

void GameManager::CaughtPlayer() {
    characterCaught += 1;
    OnChangeCatchNumber.Raise(characterCaught);
    EndGame(true);
}

void GameManager::RescueCharacter() {
    characterCaught = std::max(0, characterCaught - 1);
    OnChangeCatchNumber.Raise(characterCaught);
}

void GameManager::EndGame(bool isSeekerWinValue) {
    if (isGameEnded) {
        return;
    }
    isGameEnded = true;
    isSeekerWin = isSeekerWinValue;
    if (!timerCountdown.IsValid()) {
        missingClock.Error(GetLog(), "GameManager: the match ends with no clock to stop");
    }
    StopCountDown();
    if (player.IsValid()) {
        player->EndGame(isSeekerWin);
    }
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (enemy.IsValid()) {
            enemy->EndGame(isSeekerWin);
        }
    }
}

void GameManager::PauseGame() {
    GetTime().SetTimeScale(0);
    OnPauseGame.Raise();
}

void GameManager::UnPauseGame() {
    GetTime().SetTimeScale(1);
}

void GameManager::Describe(TypeBuilder<GameManager>& type) {
    type.Name("GameManager")
        .Field("player", &GameManager::player)
        .Field("enemies", &GameManager::enemies)
        .State(&GameManager::OnPauseGame)
        .State(&GameManager::OnChangeCatchNumber)
        .State(&GameManager::timerCountdown)
        .State(&GameManager::characterCaught)
        .State(&GameManager::isGameEnded)
        .State(&GameManager::isRoleGiven)
        .State(&GameManager::isSeekerWin)
        .State(&GameManager::missingClock)
        .State(&GameManager::missingScreens)
        .State(&GameManager::subscriptions);
}

} // namespace lantern
