#pragma once

#include "characters/PlayerControls.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "vcam/VirtualCamera.h"

#include <vector>

namespace lantern {

// Chooses which of the level's four shots is live by raising that virtual camera's priority
// one above the highest of the four; the camera rig then shows it and blends to it. It never
// moves a camera itself. The shot follows the player's events:
//   the player starts the seeker's countdown   -> the seek camera's waiting shot;
//   the player starts seeking or hiding        -> the chase camera on the player;
//   the match ends, won or lost                -> the end camera on the player.
// Until the first event the camera the content ranks highest is live. Only the chosen
// camera's priority changes, so the highest grows by one per switch.
class CameraControls : public Component {
public:
    Ref<VirtualCamera> playerCam;
    Ref<VirtualCamera> playerSeekCam;
    Ref<VirtualCamera> playerWinCam;
    Ref<VirtualCamera> menuCam;

    // The greatest priority among the four cameras, plus 1.
    int GetHighestCameraPriority() const;
    void LookAtSeekCam();
    void LookAtPlayer();
    void LookAtPlayerWinCam();
    void LookAtMenuCam();

    PlayerControls* Player() const { return player.Get(); }

    static void Describe(TypeBuilder<CameraControls>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void FindPlayerTransform();
    void AssignPlayerEvent();
    void GetCameraPositionList();
    void MakeLive(VirtualCamera* camera);
    void AimAtPlayer(VirtualCamera* camera);

    std::vector<Ref<VirtualCamera>> cameraPositionList;
    Ref<PlayerControls> player;
    // The player's events: the director may go first when the level is replaced.
    std::vector<Subscription> subscriptions;
};

} // namespace lantern
