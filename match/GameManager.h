#pragma once

#include "characters/EnemyControls.h"
#include "characters/PlayerControls.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "match/TimerCountdown.h"
#include "ui/framework/BaseUIMenu.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace lantern {

// Runs one match on the level: opens the home screen, takes the player's role (through the
// boost offer, whose closing calls the start action), gives every character its role, runs
// the 5 s preparation and the 30 s match countdowns on one clock, keeps the caught count and
// ends the match for every character with the side that won.
//
// The phase follows from the running countdown and the characters' own flags:
//   home -> boost offer (ChooseSeek / ChooseHide) -> preparation (the start action)
//   -> seeking (the preparation countdown completes) -> ended (EndGame).
// The seeker's side wins at once when the player hider is caught or every computer hider is
// caught, and at time-up when more than 3 hiders are caught. A match ends once: after EndGame
// neither another EndGame nor another role choice does anything, so a win is never credited
// twice. One controller per level; a new level load makes a fresh one for the next match.
// The keyboard's role keys are Space (seek) and A (hide); A chooses only until the roles are
// given, since from then on it steers the player's character left.
class GameManager : public Component {
public:
    enum class GameType : int32_t { Hide = 0, Seek = 1 };

    Ref<PlayerControls> player;
    // The computer characters, in a fixed order: the random seeker is an index into it.
    std::vector<Ref<EnemyControls>> enemies;

    Event<> OnPauseGame;
    // The caught count, whenever it changes and once when preparation starts.
    Event<int> OnChangeCatchNumber;

    GameManager();

    // Opens the boost offer with [GameType::Seek, the action that starts the match as seeker].
    void ChooseSeek();
    // The same with [GameType::Hide, the action that starts the match as hider].
    void ChooseHide();
    // Freezes everything that counts game time, then raises OnPauseGame.
    void PauseGame();
    void UnPauseGame();

    int CharacterCaught() const { return characterCaught; }
    bool IsGameEnded() const { return isGameEnded; }
    // The verdict of the ended match: true when the seeker's side won.
    bool IsSeekerWin() const { return isSeekerWin; }

    static void Describe(TypeBuilder<GameManager>& type);

protected:
    void OnCreate() override;
    // The screens find the level's controller through Services while it is enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Choose(GameType type, void (GameManager::*start)());
    void StartSeek();
    void StartHide();
    void StartPrepare();
    void StartCountDown();
    void StopCountDown();
    void TimeIsUp();
    void CaughtCharacter();
    void CaughtPlayer();
    void RescueCharacter();
    void EndGame(bool isSeekerWin);
    // A call of `operation` that does nothing once this controller is gone.
    std::function<void()> WhileAlive(void (GameManager::*operation)());
    void OpenUI(const std::string& name, const UIParams& initParams, int overrideChildIndex);

    Ref<TimerCountdown> timerCountdown;
    int characterCaught = 0;
    bool isGameEnded = false;
    // Set by the first start action: from then on the A key steers and chooses no role.
    bool isRoleGiven = false;
    bool isSeekerWin = false;
    LogOnce missingClock;
    LogOnce missingScreens;
    // The characters can be removed before the controller; these end with it.
    std::vector<Subscription> subscriptions;
};

} // namespace lantern
