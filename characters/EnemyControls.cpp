#include "characters/EnemyControls.h"

#include "characters/RedZone.h"
#include "core/Engine.h"
#include "nav/NavAgent.h"
#include "physics/PhysicsWorld.h"
#include "rules/GameConfig.h"

namespace lantern {

namespace {

// [Units: world units] how near the agent's destination counts as arrived.
constexpr float ARRIVAL_DISTANCE = 0.1f;
// [Units: world units] the rescue scan sweeps its sphere straight up this far.
constexpr float SCAN_DISTANCE = 10.0f;

} // namespace

void EnemyControls::OnCreate() {
    GetAgent();
    AssignMovementLimited();
}

void EnemyControls::GetAgent() {
    agent = GetComponent<NavAgent>();
    if (!agent.IsValid()) {
        ReportMissingOnce(missingAgent, "path-finding agent (NavAgent) on its object");
        return;
    }
    agentMaximumSpeed = agent->speed;
}

WorldObject* EnemyControls::GetGroundTransform() const {
    return GetEngine().FindWithTag(groundTag);
}

void EnemyControls::AssignMovementLimited() {
    WorldObject* ground = GetGroundTransform();
    if (ground == nullptr) {
        // Random places then collapse onto the world origin; the rest of the loop goes on.
        ReportMissingOnce(missingGround, "ground: no object tagged '" + groundTag + "'");
        return;
    }
    Vec3 scale = ground->GetTransform().LocalScale();
    maxDestinationX = scale.x / 2;
    maxDestinationZ = scale.z / 2;
}

void EnemyControls::OnPhysicsStep() {
    CheckIfAgentReachDestination();
}

void EnemyControls::CheckIfAgentReachDestination() {
    if (isAbleToRun && IsAgentReachDestination() && isOnMovingAI) {
        isOnMovingAI = false;
        StopAgentMovement();
        DoAI();
    }
}

bool EnemyControls::IsAgentReachDestination() const {
    return agent.IsValid() && Distance(GetTransform().Position(), agent->Destination()) < ARRIVAL_DISTANCE;
}

void EnemyControls::StartHiding() {
    CharacterControls::StartHiding();
    GetPlayerReference();
    CheckBecomeInvisible();
    StartHiderAI();
}

void EnemyControls::StartSeeking() {
    CharacterControls::StartSeeking();
    GainSpeedBonus();
    GetPlayerReference();
    StartSeekerAI();
}

void EnemyControls::InitRedZone() {
    if (RedZone* cone = GetCharacterRedZone(); cone != nullptr) {
        cone->InitRay(false);
    }
}

void EnemyControls::DoGetCaught() {
    CharacterControls::DoGetCaught();
    StopAgentMovement();
    BecomeVisible();
}

void EnemyControls::DoGetRescue() {
    CharacterControls::DoGetRescue();
    CheckBecomeInvisible();
    DoAI();
}

void EnemyControls::DoubleSpeed() {
    CharacterControls::DoubleSpeed();
    if (agent.IsValid()) {
        agent->speed = GameConfig::SPEED_UP_FACTOR * agentMaximumSpeed;
    }
}

void EnemyControls::EndDoubleSpeed() {
    if (agent.IsValid()) {
        agent->speed = agentMaximumSpeed;
    }
}

void EnemyControls::GainSpeedBonus() {
    agentMaximumSpeed += GetSeekerSpeedBonus();
    if (agent.IsValid()) {
        agent->speed = agentMaximumSpeed;
    }
}

void EnemyControls::DoAI() {
    int layer = Object().Layer();
    if (layer == GameConfig::GetHiderLayer()) {
        StartHiderAI();
    } else if (layer == GameConfig::GetSeekerLayer()) {
        StartSeekerAI();
    }
}

void EnemyControls::StartHiderAI() {
    int roll = GetRandom().RandomInt(0, 100);
    if (roll < GameConfig::HIDER_RESCUE_CHANCE) {
        CheckRescue();
    } else if (roll < GameConfig::HIDER_IDLE_CHANCE) {
        CharacterIdle();
    } else {
        MoveToRandomDestination();
    }
}

void EnemyControls::StartSeekerAI() {
    int roll = GetRandom().RandomInt(0, 100);
    if (roll < GameConfig::SEEKER_CHASE_CHANCE && HasPlayer()) {
        MoveToPosition(playerTransform->GetTransform().Position());
    } else {
        // Without a player in the level every seeker move goes to a random place.
        MoveToRandomDestination();
    }
}

void EnemyControls::CheckRescue() {
    PhysicsWorld* physics = GetEngine().GetSystem<PhysicsWorld>();
    if (physics != nullptr) {
        physics->SweepSphere(GetTransform().Position(), scanRadius, Vec3::Up(), SCAN_DISTANCE,
                             characterScanLayer, scanHits);
        for (const RayHit& hit : scanHits) {
            CharacterControls* character = hit.object->GetComponent<CharacterControls>();
            if (character == nullptr || !character->IsGettingCaught()) {
                continue;
            }
            Vec3 target = character->GetTransform().Position();
            // The player's position keeps rescuers away from a seeking player, and from the
            // player's own character when it hides; with no player the rule has no reference.
            if (HasPlayer() && Distance(target, playerTransform->GetTransform().Position()) <
                                   GameConfig::RESCUE_PLAYER_DISTANCE) {
                continue;
            }
            MoveToPosition(target);
            return;
        }
    }
    MoveToRandomDestination();
}

void EnemyControls::CharacterIdle() {
    StartRoutine(Idle());
}

Routine EnemyControls::Idle() {
    PlayIdleAnimation();
    co_await WaitSeconds(GameConfig::IDLE_SECONDS);
    DoAI();
}

void EnemyControls::MoveToRandomDestination() {
    float x = GetRandom().RandomFloat(-maxDestinationX, maxDestinationX);
    float z = GetRandom().RandomFloat(-maxDestinationZ, maxDestinationZ);
    MoveToPosition({x, GetTransform().Position().y, z});
}

void EnemyControls::MoveToPosition(Vec3 position) {
    if (!isAbleToRun) {
        return;
    }
    ResumeAgentMovement();
    PlayDustParticle();
    isOnMovingAI = true;
    PlayRunAnimation();
    if (agent.IsValid()) {
        agent->SetDestination(position);
    }
}

void EnemyControls::StopAgentMovement() {
    if (agent.IsValid()) {
        agent->SetStopped(true);
    }
}

void EnemyControls::ResumeAgentMovement() {
    if (agent.IsValid()) {
        agent->SetStopped(false);
    }
}

void EnemyControls::GetPlayerReference() {
    playerTransform = GetEngine().FindWithTag(playerTag);
    if (!playerTransform.IsValid()) {
        ReportMissingOnce(missingPlayer, "player: no object tagged '" + playerTag +
                                             "'; it walks to random places and never hides its body");
    }
}

void EnemyControls::CheckBecomeInvisible() {
    if (HasPlayer() && playerTransform->Layer() == GameConfig::GetSeekerLayer()) {
        BecomeInvisible();
    }
}

void EnemyControls::Describe(TypeBuilder<EnemyControls>& type) {
    type.Name("EnemyControls")
        .Base<CharacterControls>()
        .Field("groundTag", &EnemyControls::groundTag)
        .Field("playerTag", &EnemyControls::playerTag)
        .Field("characterScanLayer", &EnemyControls::characterScanLayer)
        .Field("scanRadius", &EnemyControls::scanRadius)
        .State(&EnemyControls::playerTransform)
        .State(&EnemyControls::maxDestinationX)
        .State(&EnemyControls::maxDestinationZ)
        .State(&EnemyControls::agent)
        .State(&EnemyControls::isOnMovingAI)
        .State(&EnemyControls::agentMaximumSpeed)
        .State(&EnemyControls::scanHits)
        .State(&EnemyControls::missingPlayer)
        .State(&EnemyControls::missingGround)
        .State(&EnemyControls::missingAgent);
}

} // namespace lantern
