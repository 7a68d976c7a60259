#pragma once

#include "characters/CharacterControls.h"
#include "core/LayerMask.h"
#include "core/Math.h"
#include "physics/RayHit.h"

#include <string>
#include <vector>

namespace lantern {

class NavAgent;

// A computer character. It walks with the path-finding agent on its object and decides only
// at the start of its role, on arrival, after an idle second and after a rescue:
//   hider:  10 % walk to a caged friend (far enough from the player) to free it, 30 % stand
//           idle for a second, 60 % walk to a random place;
//   seeker: 50 % walk to where the player is now, 50 % walk to a random place.
// Random places lie around the world origin, within half the ground object's scale. While
// the player seeks, computer hiders hide their body except while caught. The loop does not
// look at the in-play flag: free characters go on walking after the match has ended.
class EnemyControls : public CharacterControls {
public:
    std::string groundTag = "Ground";
    std::string playerTag = "Player";
    // The layers the rescue scan searches.
    LayerMask characterScanLayer;
    // [Units: world units] radius of the rescue scan.
    float scanRadius = 8;

    void StartHiding() override;
    void DoubleSpeed() override;
    // [Units: m/s] the normal speed: the agent's configured speed, plus the seeker bonus.
    float AgentMaximumSpeed() const { return agentMaximumSpeed; }
    bool IsOnMovingAI() const { return isOnMovingAI; }

    static void Describe(TypeBuilder<EnemyControls>& type);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

    void StartSeeking() override;
    void EndDoubleSpeed() override;
    void InitRedZone() override;
    void DoGetCaught() override;
    void DoGetRescue() override;

    // The decisions, reachable from subclasses so that each rule can be driven on its own.
    void DoAI();
    void StartHiderAI();
    void StartSeekerAI();
    void CheckRescue();
    void CharacterIdle();
    void MoveToRandomDestination();
    void MoveToPosition(Vec3 position);

private:
    void GetAgent();
    void AssignMovementLimited();
    WorldObject* GetGroundTransform() const;
    void CheckIfAgentReachDestination();
    bool IsAgentReachDestination() const;
    Routine Idle();
    void StopAgentMovement();
    void ResumeAgentMovement();
    void GetPlayerReference();
    void CheckBecomeInvisible();
    void GainSpeedBonus();
    bool HasPlayer() const { return playerTransform.IsValid(); }

    Ref<WorldObject> playerTransform;
    float maxDestinationX = 0;
    float maxDestinationZ = 0;
    Ref<NavAgent> agent;
    bool isOnMovingAI = false;
    float agentMaximumSpeed = 0;
    // Kept between scans so that a scan allocates nothing once it has grown.
    std::vector<RayHit> scanHits;
    LogOnce missingPlayer;
    LogOnce missingGround;
    LogOnce missingAgent;
};

} // namespace lantern
