#pragma once

#include "characters/CharacterControls.h"
#include "core/Math.h"
#include "interface/FloatingJoystick.h"
#include "physics/Body.h"
#include "rules/GameConfig.h"

namespace lantern {

// The human player's character, steered with the on-screen joystick: the stick's x drives
// world X and its y world Z, whatever the camera shows. On top of the character base it runs,
// faces where it goes, plays footsteps and a hider's dust puff, shows the tutorial hint until
// the first move, takes the seeker's speed bonus and skin, the two pre-match boosts and the
// coins of the match, and ends the match from the player's side: win or lose animation and
// sound, the level advance on a win, the interstitial and the win or lose screen.
//
// What the player sees per state:
//   waiting, seeker countdown   joystick and hint hidden, no movement (a seeker's speed is
//                               already raised by the bonus);
//   seeking, hiding             joystick shown, hint shown until the first move;
//   caught, out of play         joystick hidden, body locked on every axis.
// The four On... events tell the camera director which shot the match needs.
class PlayerControls : public CharacterControls {
public:
    // [Units: world units / s] running speed before the speed multiplier.
    float movementSpeed = 5;
    // Stick deflection (length of its direction) at or below which the character stands.
    // Below 0 it counts as 0: a resting stick never moves the character.
    float joystickDeadZone = 0.1f;
    // The footstep loop, started and stopped as a whole.
    Ref<AudioSource> movementAudio;
    std::shared_ptr<AudioClip> winSound;
    std::shared_ptr<AudioClip> loseSound;

    // Raised when the player becomes the seeker.
    Event<> OnPlayerStartSeekingCountDown;
    // Raised when the player's seeking starts, 5 s later.
    Event<> OnPlayerStartSeeking;
    // Raised when the player becomes a hider.
    Event<> OnPlayerStartHiding;
    // Raised when the match ends, before the verdict.
    Event<> OnEndGame;

    PlayerControls();

    void StartHiding() override;
    void StartSeekingCountDown() override;
    void DoubleSpeed() override;
    void EndGame(bool isSeekerWin) override;
    // Double speed for 1000 s of game time, longer than any match.
    void BoostSpeed();
    // Takes effect when the player's cone starts, 5 s after the role start.
    void BoostRedZone() { isBoostRedZone = true; }
    // Adds to the coins earned in this match; no bound and no check of the phase.
    void GainCoin(int coinGain);

    // The match's pause: the footsteps stop; they start again with the next run.
    void OnPauseGame();

    int CoinGain() const { return coinGain; }
    float SpeedBonus() const { return speedBonus; }
    FloatingJoystick* Joystick() const;
    WorldObject* Tutorial() const { return tutorial.Get(); }

    static void Describe(TypeBuilder<PlayerControls>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void StartSeeking() override;
    void EndDoubleSpeed() override;
    void PlayDustParticle() override;
    void InitRedZone() override;
    void DoGetCaught() override;
    void DoGetRescue() override;
    void GainRescueCoins() override { GainCoin(GameConfig::RESCUE_COINS); }

private:
    void FindLevelPieces();
    void GetJoystickReference();
    void GetTutorialReference();
    void CheckCharacterMovement();
    bool IsJoystickNotInDeadZone(Vec2 direction) const;
    void CharacterFaceLook(Vec3 heading);
    void CharacterMove(Vec3 heading);
    void StandStill();
    void PlayFootStep();
    void StopFootStep();
    void EnableToPlayDustParticle() { isAbleToPlayDustParticle = true; }
    void GainSeekerSpeedBonus() { movementSpeed += GetSeekerSpeedBonus(); }
    void SetZibbySkin();
    void ShowJoystick(bool show);
    void ShowTutorial(bool show);
    void EndMovement();
    void UnFreezePlayer();
    void WinGame();
    void LoseGame();
    void OpenResultScreen(const std::string& name);
    void NoteMissingOnce(LogOnce& once, const std::string& what);

    Ref<FloatingJoystick> joystick;
    Ref<WorldObject> tutorial;
    Ref<Body> rb;
    bool isAbleToPlayDustParticle = true;
    int coinGain = 0;
    float speedBonus = 1;
    bool isBoostRedZone = false;
    LogOnce missingJoystick;
    LogOnce missingTutorial;
    LogOnce missingBody;
    LogOnce missingProgress;
    LogOnce missingScreens;
};

} // namespace lantern
