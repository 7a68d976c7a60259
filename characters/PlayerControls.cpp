#include "characters/PlayerControls.h"

#include "audio/AudioSource.h"
#include "characters/PlayerColorManager.h"
#include "characters/RedZone.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "data/DynamicDataController.h"
#include "interface/FloatingJoystick.h"
#include "physics/Body.h"
#include "rules/GameConfig.h"
#include "services/AdManager.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

#include <algorithm>

namespace lantern {

namespace {

// [Units: world units] how far ahead the character looks along its heading.
constexpr float FACE_DISTANCE = 1000;

} // namespace

PlayerControls::PlayerControls() {
    // Raising an event always reaches at least this handler.
    OnPlayerStartSeekingCountDown.Subscribe([] {}).Detach();
    OnPlayerStartSeeking.Subscribe([] {}).Detach();
    OnPlayerStartHiding.Subscribe([] {}).Detach();
    OnEndGame.Subscribe([] {}).Detach();
}

void PlayerControls::OnCreate() {
    FindLevelPieces();
}

void PlayerControls::OnStart() {
    // A level whose joystick or hint come after the player in the scene gets them now, when
    // every object of the level exists.
    FindLevelPieces();
    coinGain = 0;
}

void PlayerControls::FindLevelPieces() {
    if (!joystick.IsValid()) {
        GetJoystickReference();
    }
    if (!rb.IsValid()) {
        rb = GetComponent<Body>();
    }
    if (!tutorial.IsValid()) {
        GetTutorialReference();
    }
}

void PlayerControls::GetJoystickReference() {
    joystick = GetEngine().FindFirst<FloatingJoystick>();
    if (joystick.IsValid()) {
        joystick->Object().SetActive(false);
    }
}

void PlayerControls::GetTutorialReference() {
    tutorial = GetEngine().FindWithTag("Tutorial");
    if (tutorial.IsValid()) {
        tutorial->SetActive(false);
    }
}

void PlayerControls::OnPauseGame() {
    StopFootStep();
}

void PlayerControls::OnFrame() {
    CharacterControls::OnFrame();
    CheckCharacterMovement();
}

void PlayerControls::CheckCharacterMovement() {
    if (!isAbleToRun || !isGamePlaying) {
        return;
    }
    Vec2 stick = joystick.IsValid() ? joystick->Direction() : Vec2{};
    if (!IsJoystickNotInDeadZone(stick)) {
        StandStill();
        return;
    }
    ShowTutorial(false);
    PlayRunAnimation();
    PlayDustParticle();
    Vec3 heading = Vec3{stick.x, 0, stick.y}.Normalized();
    CharacterFaceLook(heading);
    CharacterMove(heading);
    PlayFootStep();
}

bool PlayerControls::IsJoystickNotInDeadZone(Vec2 direction) const {
    // A dead zone below 0 would let a resting stick through, with no heading to run along.
    return direction.Length() > std::max(joystickDeadZone, 0.0f);
}

void PlayerControls::CharacterFaceLook(Vec3 heading) {
    Vec3 position = GetTransform().Position();
    GetTransform().LookAt(position + heading * FACE_DISTANCE);
}

void PlayerControls::CharacterMove(Vec3 heading) {
    if (!rb.IsValid()) {
        ReportMissingOnce(missingBody, "physics body on its own object");
        return;
    }
    // The deflection beyond the dead zone does not change the speed.
    rb->SetVelocity(heading * (movementSpeed * speedBonus));
}

void PlayerControls::StandStill() {
    PlayIdleAnimation();
    if (rb.IsValid()) {
        rb->PutToRest();
    }
    StopFootStep();
    EnableToPlayDustParticle();
}

void PlayerControls::PlayFootStep() {
    if (movementAudio.IsValid() && !movementAudio->IsPlaying()) {
        movementAudio->Play();
    }
}

void PlayerControls::StopFootStep() {
    if (movementAudio.IsValid()) {
        movementAudio->Stop();
    }
}

void PlayerControls::PlayDustParticle() {
    // A hider puffs once each time it starts to run from standing; the seeker never does.
    if (!isAbleToPlayDustParticle || Object().Layer() != GameConfig::GetHiderLayer()) {
        return;
    }
    CharacterControls::PlayDustParticle();
    isAbleToPlayDustParticle = false;
}

void PlayerControls::StartSeekingCountDown() {
    OnPlayerStartSeekingCountDown.Raise();
    CharacterControls::StartSeekingCountDown();
    GainSeekerSpeedBonus();
    SetZibbySkin();
}

void PlayerControls::SetZibbySkin() {
    if (auto* skins = GetComponent<PlayerColorManager>(); skins != nullptr) {
        skins->SetZibbySkin();
    }
}

void PlayerControls::StartSeeking() {
    OnPlayerStartSeeking.Raise();
    ShowJoystick(true);
    ShowTutorial(true);
    CharacterControls::StartSeeking();
}

void PlayerControls::StartHiding() {
    OnPlayerStartHiding.Raise();
    ShowJoystick(true);
    ShowTutorial(true);
    CharacterControls::StartHiding();
}

void PlayerControls::ShowJoystick(bool show) {
    if (!joystick.IsValid()) {
        NoteMissingOnce(missingJoystick, "joystick widget in the level (it must be active at load)");
        return;
    }
    joystick->Object().SetActive(show);
}

void PlayerControls::ShowTutorial(bool show) {
    if (!tutorial.IsValid()) {
        NoteMissingOnce(missingTutorial, "object tagged \"Tutorial\" in the level (active at load)");
        return;
    }
    tutorial->SetActive(show);
}

void PlayerControls::NoteMissingOnce(LogOnce& once, const std::string& what) {
    // An information line: a level run without its interface or its services (a test, a bot)
    // still plays its match.
    if (!once.Done()) {
        once.Info(GetLog(),
                  "Player '" + Object().PathInTree() + "' has no " + what + "; that step is skipped");
    }
}

FloatingJoystick* PlayerControls::Joystick() const {
    return joystick.Get();
}

void PlayerControls::InitRedZone() {
    if (RedZone* cone = GetCharacterRedZone(); cone != nullptr) {
        cone->InitRay(isBoostRedZone);
    }
}

void PlayerControls::DoubleSpeed() {
    CharacterControls::DoubleSpeed();
    speedBonus = GameConfig::SPEED_UP_FACTOR;
}

void PlayerControls::EndDoubleSpeed() {
    speedBonus = 1;
}

void PlayerControls::BoostSpeed() {
    SetCurrentSpeedUpTime(GameConfig::BOOST_SPEED_TIME);
    DoubleSpeed();
}

void PlayerControls::GainCoin(int coinGainValue) {
    coinGain += coinGainValue;
}

void PlayerControls::DoGetCaught() {
    // Its first step raises the catch, which the match controller answers with the end of the
    // match: the lose screen is open before the cage shows.
    CharacterControls::DoGetCaught();
    EndMovement();
}

void PlayerControls::DoGetRescue() {
    CharacterControls::DoGetRescue();
    UnFreezePlayer();
}

void PlayerControls::EndMovement() {
    if (rb.IsValid()) {
        rb->locks = BodyLocks::All;
    }
    StopFootStep();
}

void PlayerControls::UnFreezePlayer() {
    if (rb.IsValid()) {
        rb->locks = BodyLocks::PositionY | BodyLocks::RotationX | BodyLocks::RotationZ;
    }
}

void PlayerControls::EndGame(bool isSeekerWin) {
    CharacterControls::EndGame(isSeekerWin);
    EndMovement();
    OnEndGame.Raise();
    ShowJoystick(false);
    int layer = Object().Layer();
    bool isWin = isSeekerWin ? layer == GameConfig::GetSeekerLayer() : layer == GameConfig::GetHiderLayer();
    if (isWin) {
        WinGame();
    } else {
        LoseGame();
    }
}

void PlayerControls::WinGame() {
    PlayRandomWinAnim();
    PlaySound(winSound);
    coinGain += GameConfig::WIN_COINS;
    // Before any screen shows, so the win screen already sees the next level.
    if (DynamicDataController* progress = DynamicDataController::Ins.Get(); progress != nullptr) {
        progress->SetCurLevel(progress->CurLevel() + 1);
    } else {
        NoteMissingOnce(missingProgress, "saved progress to advance the level in");
    }
    AdManager::ShowInterstitial("win_game");
    OpenResultScreen(UiConfig::Win);
}

void PlayerControls::LoseGame() {
    PlayRandomLoseAnim();
    PlaySound(loseSound);
    AdManager::ShowInterstitial("lose_game");
    OpenResultScreen(UiConfig::Lose);
}

void PlayerControls::OpenResultScreen(const std::string& name) {
    UIParams initParams{std::any(static_cast<int32_t>(coinGain))};
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(name, initParams, ScreenService::IN_FRONT);
        return;
    }
    NoteMissingOnce(missingScreens, "screen manager to open the result screen with");
}

void PlayerControls::Describe(TypeBuilder<PlayerControls>& type) {
    type.Name("PlayerControls")
        .Base<CharacterControls>()
        .Field("movementSpeed", &PlayerControls::movementSpeed)
        .Field("joystickDeadZone", &PlayerControls::joystickDeadZone)
        .Field("movementAudio", &PlayerControls::movementAudio)
        .Field("winSound", &PlayerControls::winSound)
        .Field("loseSound", &PlayerControls::loseSound)
        .State(&PlayerControls::OnPlayerStartSeekingCountDown)
        .State(&PlayerControls::OnPlayerStartSeeking)
        .State(&PlayerControls::OnPlayerStartHiding)
        .State(&PlayerControls::OnEndGame)
        .State(&PlayerControls::joystick)
        .State(&PlayerControls::tutorial)
        .State(&PlayerControls::rb)
        .State(&PlayerControls::isAbleToPlayDustParticle)
        .State(&PlayerControls::coinGain)
        .State(&PlayerControls::speedBonus)
        .State(&PlayerControls::isBoostRedZone)
        .State(&PlayerControls::missingJoystick)
        .State(&PlayerControls::missingTutorial)
        .State(&PlayerControls::missingBody)
        .State(&PlayerControls::missingProgress)
        .State(&PlayerControls::missingScreens);
}

} // namespace lantern
