#pragma once

#include "audio/AudioSource.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "render/AnimationController.h"
#include "render/ParticleEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class RedZone;

// What every character shares: the hider's and the seeker's bodies, the role as a physics
// layer, the run permission and the in-play and caught flags, catching and rescuing with
// their cage, particles and sound, the double-speed timer, named animation states with random
// win and lose states, and switching on the seeker's vision cone.
//
// States (in play / able to run / caught):
//   waiting           no / no / no     from level load until a role is given;
//   seeker countdown  no / no / no     layer 7, monster body, seek animation, for 5 s;
//   seeking           yes / yes / no   layer 7, cone on;
//   hiding            yes / yes / no   layer 6, normal body;
//   caught            yes / no / yes   cage shown, until a free hider touches it;
//   out of play       no / as it was / as it was, from EndGame on.
// A character can be caught only while it is in play and not caught, and rescued only then.
class CharacterControls : public Component {
public:
    Ref<WorldObject> normalModel;
    Ref<WorldObject> grubbleModel;
    std::string idleAnim = "Idle";
    std::string runAnim = "Run";
    std::string seekAnim = "Seek";
    // Win states are named "<winAnim> 1" .. "<winAnim> <winAnimLength>"; likewise lose states.
    std::string winAnim = "Win";
    int winAnimLength = 4;
    std::string loseAnim = "Lose";
    int loseAnimLength = 2;
    // The vision cone, on an inactive object until the character starts seeking.
    Ref<RedZone> redZone;
    Ref<ParticleEffect> dustParticle;
    Ref<ParticleEffect> changeFormParticle;
    std::vector<Ref<ParticleEffect>> caughtParticle;
    Ref<WorldObject> cage;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> catchedSound;
    // [Units: m/s] speed added to a seeker.
    float seekerSpeedBonus = 1;
    // [Units: s of scaled time] double speed from one pickup.
    float speedUpTime = 4;

    // Raised when the character is caught, before the rest of the catch.
    Event<> OnGetCaught;
    // Raised when the character is rescued, before the rest of the rescue.
    Event<> OnGetRescue;

    CharacterControls();

    virtual void StartHiding();
    virtual void StartSeekingCountDown();
    virtual void DoubleSpeed();
    virtual void EndGame(bool isSeekerWin);
    // The cone's report: a free character in play is caught; anything else changes nothing.
    void GetCaught();
    bool IsGettingCaught() const { return isGetCaught; }
    bool IsGameplaying() const { return isGamePlaying; }
    bool IsCharacterAbleToRun() const { return isAbleToRun; }
    bool IsSpeedUp() const { return isSpeedUp; }
    // [Units: s] remaining double-speed time; keeps falling below 0 while none runs.
    float CurrentSpeedUpTime() const { return currentSpeedUpTime; }

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<CharacterControls>& type);

protected:
    void OnFrame() override;

    virtual void StartSeeking();
    virtual void EndDoubleSpeed() = 0;
    virtual void PlayDustParticle();
    virtual void PlayCaughtParticle();
    virtual void InitRedZone() = 0;
    virtual void DoGetCaught();
    virtual void DoGetRescue();
    // The rescuer's reward for freeing a caged friend by touch; only the player collects coins.
    virtual void GainRescueCoins() {}

    void AssignSeekerLayer();
    void AssignHiderLayer();
    void ChangeToGrubbleModel();
    void ChangeToNormalModel();
    // Hide / show the normal body: every part of it when it lists its parts (ModelParts), else
    // its first skinned mesh. The cage, the bursts and the monster body stay as they are.
    void BecomeInvisible();
    void BecomeVisible();
    void SetAbleToRun() { isAbleToRun = true; }
    float GetSeekerSpeedBonus() const { return seekerSpeedBonus; }
    void SetCurrentSpeedUpTime(float seconds) { currentSpeedUpTime = seconds; }
    void PlayIdleAnimation();
    void PlayRunAnimation();
    void PlaySeekAnim();
    void PlayRandomWinAnim();
    void PlayRandomLoseAnim();
    RedZone* GetCharacterRedZone() const;
    void PlaySound(const std::shared_ptr<AudioClip>& clip);
    // Logs a missing content piece as an error, once per character and piece, so a broken
    // level reports itself without flooding the log every frame.
    void ReportMissingOnce(LogOnce& once, const std::string& what);

    float currentSpeedUpTime = 0;
    bool isSpeedUp = false;
    bool isAbleToRun = false;
    bool isGetCaught = false;
    bool isGamePlaying = false;
    Ref<AnimationController> animator;

private:
    void SetUnAbleToRun() { isAbleToRun = false; }
    void StartGame() { isGamePlaying = true; }
    void FindAnimator(WorldObject* body);
    Routine StartSeekingLater();
    void ActivateRedZone();
    void TurnOnCage();
    void TurnOffCage();
    void PlayCatchedSound();
    void GetRescue(CharacterControls& other);
    void PlayAnimation(const std::string& state);
    void PlayRandomAnim(const std::string& prefix, int count);
    void ShowBody(const Ref<WorldObject>& body, bool show);
    // Hides one body and shows the other with the change-of-form burst; the shown body's
    // animation controller is the one played from then on.
    void SwitchBody(const Ref<WorldObject>& shown, const Ref<WorldObject>& hidden);
    void SetBodyDrawn(bool drawn);

    LogOnce missingAnimator;
    LogOnce missingRedZone;
    LogOnce missingCage;
};

} // namespace lantern
