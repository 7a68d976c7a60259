#include "camera/CameraControls.h"

#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "vcam/VirtualCamera.h"

#include <climits>

namespace lantern {

void CameraControls::OnCreate() {
    FindPlayerTransform();
    AssignPlayerEvent();
    GetCameraPositionList();
}

void CameraControls::OnStart() {
    // A level whose player comes after the director in the scene is complete by now.
    if (!player.IsValid()) {
        FindPlayerTransform();
        AssignPlayerEvent();
        if (!player.IsValid()) {
            GetLog().Error("CameraControls on '" + Object().PathInTree() +
                           "' found no player character: the shots will not follow the match");
        }
    }
}

void CameraControls::FindPlayerTransform() {
    player = GetEngine().FindFirst<PlayerControls>();
}

void CameraControls::AssignPlayerEvent() {
    if (!player.IsValid() || !subscriptions.empty()) {
        return;
    }
    subscriptions.push_back(player->OnPlayerStartSeeking.Subscribe([this] { LookAtPlayer(); }));
    subscriptions.push_back(player->OnPlayerStartSeekingCountDown.Subscribe([this] { LookAtSeekCam(); }));
    subscriptions.push_back(player->OnPlayerStartHiding.Subscribe([this] { LookAtPlayer(); }));
    subscriptions.push_back(player->OnEndGame.Subscribe([this] { LookAtPlayerWinCam(); }));
}

void CameraControls::GetCameraPositionList() {
    cameraPositionList = {playerCam, playerSeekCam, playerWinCam, menuCam};
}

int CameraControls::GetHighestCameraPriority() const {
    int highest = INT_MIN;
    bool any = false;
    for (const Ref<VirtualCamera>& camera : cameraPositionList) {
        if (camera.IsValid()) {
            highest = any ? std::max(highest, camera->Priority()) : camera->Priority();
            any = true;
        }
    }
    return any ? highest + 1 : 0;
}

void CameraControls::MakeLive(VirtualCamera* camera) {
    if (camera != nullptr) {
        camera->SetPriority(GetHighestCameraPriority());
    }
}

void CameraControls::AimAtPlayer(VirtualCamera* camera) {
    if (camera == nullptr || !player.IsValid()) {
        return;
    }
    camera->lookAt = &player->Object();
    camera->follow = &player->Object();
}

void CameraControls::LookAtSeekCam() {
    MakeLive(playerSeekCam.Get());
}

void CameraControls::LookAtPlayer() {
    MakeLive(playerCam.Get());
    AimAtPlayer(playerCam.Get());
}

void CameraControls::LookAtPlayerWinCam() {
    MakeLive(playerWinCam.Get());
    AimAtPlayer(playerWinCam.Get());
}

void CameraControls::LookAtMenuCam() {
    MakeLive(menuCam.Get());
}

void CameraControls::Describe(TypeBuilder<CameraControls>& type) {
    type.Name("CameraControls")
        .Method("LookAtMenuCam", &CameraControls::LookAtMenuCam)
        .Field("playerCam", &CameraControls::playerCam)
        .Field("playerSeekCam", &CameraControls::playerSeekCam)
        .Field("playerWinCam", &CameraControls::playerWinCam)
        .Field("menuCam", &CameraControls::menuCam)
        .State(&CameraControls::cameraPositionList)
        .State(&CameraControls::player)
        .State(&CameraControls::subscriptions);
}

} // namespace lantern
