#include "characters/CharacterControls.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "characters/RedZone.h"
#include "core/Engine.h"
#include "core/Random.h"
#include "physics/Collider.h"
#include "render/AnimationController.h"
#include "render/ModelParts.h"
#include "render/ParticleEffect.h"
#include "render/SkinnedMeshRenderer.h"
#include "rules/GameConfig.h"

#include <algorithm>

namespace lantern {

CharacterControls::CharacterControls() {
    // Raising an event always reaches at least this handler.
    OnGetCaught.Subscribe([] {}).Detach();
    OnGetRescue.Subscribe([] {}).Detach();
}

void CharacterControls::OnFrame() {
    currentSpeedUpTime -= GetTime().DeltaTime();
    if (currentSpeedUpTime <= 0 && isSpeedUp) {
        isSpeedUp = false;
        EndDoubleSpeed();
    }
}

void CharacterControls::DoubleSpeed() {
    isSpeedUp = true;
    // A second pickup never shortens the double speed and never adds up.
    currentSpeedUpTime = std::max(currentSpeedUpTime, speedUpTime);
}

void CharacterControls::StartHiding() {
    isGamePlaying = true;
    isAbleToRun = true;
    AssignHiderLayer();
    ChangeToNormalModel();
}

void CharacterControls::StartSeekingCountDown() {
    AssignSeekerLayer();
    ChangeToGrubbleModel();
    PlaySeekAnim();
    StartRoutine(StartSeekingLater());
}

Routine CharacterControls::StartSeekingLater() {
    // Scaled time, so a pause delays the seeker's start as much as the preparation's end.
    co_await WaitSeconds(static_cast<float>(GameConfig::GetSeekingTime()));
    StartSeeking();
}

void CharacterControls::StartSeeking() {
    isGamePlaying = true;
    isAbleToRun = true;
    ActivateRedZone();
}

void CharacterControls::EndGame(bool isSeekerWin) {
    isGamePlaying = false;
}

void CharacterControls::GetCaught() {
    if (isGetCaught || !isGamePlaying) {
        return;
    }
    isGetCaught = true;
    DoGetCaught();
}

void CharacterControls::DoGetCaught() {
    OnGetCaught.Raise();
    PlayCaughtParticle();
    PlayCatchedSound();
    TurnOnCage();
    PlayRandomLoseAnim();
    SetUnAbleToRun();
}

void CharacterControls::OnTriggerEnter(Collider& other) {
    WorldObject& otherObject = other.Object();
    if (otherObject.Layer() != GameConfig::GetHiderLayer()) {
        return;
    }
    CharacterControls* rescuer = otherObject.GetComponent<CharacterControls>();
    if (rescuer == nullptr || rescuer->IsGettingCaught()) {
        return;
    }
    GetRescue(*rescuer);
}

void CharacterControls::GetRescue(CharacterControls& other) {
    if (!isGetCaught || !isGamePlaying) {
        return;
    }
    other.GainRescueCoins();
    isGetCaught = false;
    DoGetRescue();
}

void CharacterControls::DoGetRescue() {
    OnGetRescue.Raise();
    PlayCaughtParticle();
    PlayCatchedSound();
    TurnOffCage();
    SetAbleToRun();
}

void CharacterControls::AssignSeekerLayer() {
    Object().SetLayer(GameConfig::GetSeekerLayer());
}

void CharacterControls::AssignHiderLayer() {
    Object().SetLayer(GameConfig::GetHiderLayer());
}

void CharacterControls::ShowBody(const Ref<WorldObject>& body, bool show) {
    if (body.IsValid()) {
        body->SetActive(show);
    }
}

void CharacterControls::ChangeToGrubbleModel() {
    SwitchBody(grubbleModel, normalModel);
}

void CharacterControls::ChangeToNormalModel() {
    SwitchBody(normalModel, grubbleModel);
}

void CharacterControls::SwitchBody(const Ref<WorldObject>& shown, const Ref<WorldObject>& hidden) {
    ShowBody(hidden, false);
    ShowBody(shown, true);
    if (changeFormParticle.IsValid()) {
        changeFormParticle->Play();
    }
    FindAnimator(shown.Get());
}

void CharacterControls::FindAnimator(WorldObject* body) {
    animator = body != nullptr ? body->FindComponentInTree<AnimationController>() : nullptr;
    if (!animator.IsValid()) {
        ReportMissingOnce(missingAnimator, "an animation controller on its shown body");
    }
}

void CharacterControls::SetBodyDrawn(bool drawn) {
    if (!normalModel.IsValid()) {
        return;
    }
    // A body drawn in parts hides all of them, so no eyes or hands float about an unseen
    // hider; a body without that list hides its skinned mesh.
    if (auto* parts = normalModel->GetComponent<ModelParts>(); parts != nullptr) {
        parts->SetVisible(drawn);
        return;
    }
    if (auto* mesh = normalModel->FindComponentInTree<SkinnedMeshRenderer>(); mesh != nullptr) {
        mesh->SetEnabled(drawn);
    }
}

void CharacterControls::BecomeInvisible() {
    SetBodyDrawn(false);
}

void CharacterControls::BecomeVisible() {
    SetBodyDrawn(true);
}

void CharacterControls::PlayAnimation(const std::string& state) {
    if (animator.IsValid()) {
        animator->Play(state);
    }
}

void CharacterControls::PlayIdleAnimation() {
    PlayAnimation(idleAnim);
}

void CharacterControls::PlayRunAnimation() {
    PlayAnimation(runAnim);
}

void CharacterControls::PlaySeekAnim() {
    PlayAnimation(seekAnim);
}

void CharacterControls::PlayRandomAnim(const std::string& prefix, int count) {
    // A count of 0 or less names no state, so nothing plays and nothing is drawn.
    if (count <= 0) {
        return;
    }
    int k = GetRandom().RandomInt(1, count + 1);
    PlayAnimation(prefix + " " + std::to_string(k));
}

void CharacterControls::PlayRandomWinAnim() {
    PlayRandomAnim(winAnim, winAnimLength);
}

void CharacterControls::PlayRandomLoseAnim() {
    PlayRandomAnim(loseAnim, loseAnimLength);
}

void CharacterControls::PlayDustParticle() {
    if (dustParticle.IsValid()) {
        dustParticle->Play();
    }
}

void CharacterControls::PlayCaughtParticle() {
    for (const Ref<ParticleEffect>& effect : caughtParticle) {
        if (effect.IsValid()) {
            effect->Play();
        }
    }
}

void CharacterControls::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (audioSource.IsValid() && clip != nullptr) {
        audioSource->PlayOneShot(clip);
    }
}

void CharacterControls::PlayCatchedSound() {
    PlaySound(catchedSound);
}

void CharacterControls::TurnOnCage() {
    if (!cage.IsValid()) {
        ReportMissingOnce(missingCage, "a cage");
        return;
    }
    cage->SetActive(true);
}

void CharacterControls::TurnOffCage() {
    if (cage.IsValid()) {
        cage->SetActive(false);
    }
}

RedZone* CharacterControls::GetCharacterRedZone() const {
    return redZone.Get();
}

void CharacterControls::ActivateRedZone() {
    if (!redZone.IsValid()) {
        ReportMissingOnce(missingRedZone, "a vision cone (redZone)");
        return;
    }
    redZone->Object().SetActive(true);
    InitRedZone();
}

void CharacterControls::ReportMissingOnce(LogOnce& once, const std::string& what) {
    if (!once.Done()) {
        once.Error(GetLog(), "Character '" + Object().PathInTree() + "' has no " + what +
                                 ": set it in the level content");
    }
}

void CharacterControls::Describe(TypeBuilder<CharacterControls>& type) {
    type.Name("CharacterControls")
        .Field("normalModel", &CharacterControls::normalModel)
        .Field("grubbleModel", &CharacterControls::grubbleModel)
        .Field("idleAnim", &CharacterControls::idleAnim)
        .Field("runAnim", &CharacterControls::runAnim)
        .Field("seekAnim", &CharacterControls::seekAnim)
        .Field("winAnim", &CharacterControls::winAnim)
        .Field("winAnimLength", &CharacterControls::winAnimLength)
        .Field("loseAnim", &CharacterControls::loseAnim)
        .Field("loseAnimLength", &CharacterControls::loseAnimLength)
        .Field("redZone", &CharacterControls::redZone)
        .Field("dustParticle", &CharacterControls::dustParticle)
        .Field("changeFormParticle", &CharacterControls::changeFormParticle)
        .Field("caughtParticle", &CharacterControls::caughtParticle)
        .Field("cage", &CharacterControls::cage)
        .Field("audioSource", &CharacterControls::audioSource)
        .Field("catchedSound", &CharacterControls::catchedSound)
        .Field("seekerSpeedBonus", &CharacterControls::seekerSpeedBonus)
        .Field("speedUpTime", &CharacterControls::speedUpTime)
        .State(&CharacterControls::OnGetCaught)
        .State(&CharacterControls::OnGetRescue)
        .State(&CharacterControls::currentSpeedUpTime)
        .State(&CharacterControls::isSpeedUp)
        .State(&CharacterControls::isAbleToRun)
        .State(&CharacterControls::isGetCaught)
        .State(&CharacterControls::isGamePlaying)
        .State(&CharacterControls::animator)
        .State(&CharacterControls::missingAnimator)
        .State(&CharacterControls::missingRedZone)
        .State(&CharacterControls::missingCage);
}

} // namespace lantern
