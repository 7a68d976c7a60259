#include "harness/PlayerBot.h"

#include "characters/EnemyControls.h"
#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/Transform.h"
#include "interface/FloatingJoystick.h"
#include "interface/PointerHandler.h"
#include "level/FootPrint.h"
#include "nav/NavWorld.h"
#include "physics/Collider.h"
#include "render/ModelParts.h"
#include "rules/GameConfig.h"

#include <algorithm>

#include <limits>

namespace lantern {

namespace {

// [Units: px] where the bot's finger goes down, and how far it drags: past any stick's rim,
// so the stick always reads a full deflection in the dragged direction.
constexpr Vec2 PRESS_POINT{540, 480};
constexpr float DRAG_DISTANCE = 10000;
// [Units: s] pushing without getting anywhere for this long counts as stuck.
constexpr float STUCK_SECONDS = 1;
// [Units: m] what "getting anywhere" means over that time.
constexpr float STUCK_DISTANCE = 0.3f;
constexpr float DETOUR_SECONDS = 1;
// Random places tried when looking for one far from the seeker.
constexpr int FLEE_CANDIDATES = 12;
// [Units: m] what leading away from the seeker is worth against distance from it.
constexpr float FLEE_AHEAD_BONUS = 8;
// The sweep's grid: cells of SWEEP_CELL metres over a square of twice SWEEP_EXTENT around the
// origin, larger than any map; SWEEP_CANDIDATES random places are weighed for each sweep goal.
constexpr float SWEEP_CELL = 3;
constexpr float SWEEP_EXTENT = 24;
constexpr int SWEEP_CELLS = static_cast<int>(2 * SWEEP_EXTENT / SWEEP_CELL);
constexpr int SWEEP_CANDIDATES = 8;
// [Units: m] places nearer than this teach a sweep nothing new.
constexpr float SWEEP_MIN_DISTANCE = 5;
// The root names of the level's pickups; each is a trigger volume while it can be taken.
const char* const PICKUP_NAMES[] = {"Coin", "BigCoin", "SpeedPickup"};

float FlatDistance(Vec3 a, Vec3 b) {
    return Vec2{a.x - b.x, a.z - b.z}.Length();
}

// What a person sees of a free hider: its body when drawn, its dust puff when it sets off, and
// the footprints it leaves while painted.
bool GivesItselfAway(const EnemyControls& hider) {
    const WorldObject* body = hider.normalModel.Get();
    const ModelParts* parts = body != nullptr ? body->GetComponent<ModelParts>() : nullptr;
    bool drawn = parts == nullptr || parts->IsVisible();
    bool dust = hider.dustParticle.IsValid() && hider.dustParticle->IsPlaying();
    return drawn || dust || hider.GetComponent<FootPrint>() != nullptr;
}

bool IsPickup(const WorldObject& object) {
    for (const char* name : PICKUP_NAMES) {
        if (object.Name() == name) {
            const Collider* volume = object.GetComponent<Collider>();
            return volume != nullptr && volume->isTrigger && volume->IsEnabled();
        }
    }
    return false;
}

} // namespace

void PlayerBot::OnStart() {
    player = GetComponent<PlayerControls>();
    random.SetSeed(seed);
    for (EnemyControls* enemy : GetEngine().FindAll<EnemyControls>()) {
        enemies.push_back(enemy);
    }
    lastCheckPosition = Position();
    seenAt.assign(SWEEP_CELLS * SWEEP_CELLS, 0.0f);
}

Vec3 PlayerBot::Position() const {
    return GetTransform().Position();
}

void PlayerBot::OnFrame() {
    if (!player.IsValid() || !player->IsGameplaying() || !player->IsCharacterAbleToRun()) {
        LetGo();
        hasGoal = false;
        sinceThink = thinkSeconds;
        return;
    }
    float seconds = GetTime().DeltaTime();
    clock += seconds;
    MarkSeen();
    sinceThink += seconds;
    detourLeft -= seconds;
    if (sinceThink >= thinkSeconds && detourLeft <= 0) {
        sinceThink = 0;
        Think();
    }
    Steer();
    // Stuck against something: a short walk to a random place.
    sinceCheck += seconds;
    if (sinceCheck >= STUCK_SECONDS) {
        bool stuck = pressed && FlatDistance(Position(), lastCheckPosition) < STUCK_DISTANCE;
        sinceCheck = 0;
        lastCheckPosition = Position();
        if (stuck && ChooseRandomGoal({}, false)) {
            detourLeft = DETOUR_SECONDS;
        }
    }
}

void PlayerBot::Think() {
    bool chosen =
        player->Object().Layer() == GameConfig::GetSeekerLayer() ? ChooseSeekerGoal() : ChooseHiderGoal();
    if (!chosen) {
        hasGoal = false;
        path.clear();
    }
}

bool PlayerBot::ChooseSeekerGoal() {
    const EnemyControls* nearest = nullptr;
    float best = viewRadius;
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (!enemy.IsValid() || enemy->IsGettingCaught() ||
            enemy->Object().Layer() != GameConfig::GetHiderLayer() || !GivesItselfAway(*enemy)) {
            continue;
        }
        float distance = FlatDistance(enemy->GetTransform().Position(), Position());
        if (distance <= best) {
            best = distance;
            nearest = enemy.Get();
        }
    }
    if (nearest != nullptr) {
        lastSighting = nearest->GetTransform().Position();
        hasSighting = true;
    }
    if (hasSighting && FlatDistance(lastSighting, Position()) > cornerRadius) {
        SetGoal(lastSighting);
        return true;
    }
    hasSighting = false;
    return ChooseSweepGoal();
}

bool PlayerBot::ChooseSweepGoal() {
    if (hasGoal && FlatDistance(goal, Position()) > cornerRadius) {
        return true;
    }
    NavWorld* nav = GetEngine().GetSystem<NavWorld>();
    if (nav == nullptr) {
        return false;
    }
    Vec3 best;
    float longestAway = -1;
    for (int i = 0; i < SWEEP_CANDIDATES; ++i) {
        Vec3 point;
        if (!nav->RandomPoint(random, point)) {
            return false;
        }
        float away = clock - SeenAt(point);
        if (FlatDistance(point, Position()) >= SWEEP_MIN_DISTANCE && away > longestAway) {
            longestAway = away;
            best = point;
        }
    }
    if (longestAway < 0) {
        return false;
    }
    SetGoal(best);
    return true;
}

void PlayerBot::MarkSeen() {
    SeenAt(Position()) = clock;
}

float& PlayerBot::SeenAt(Vec3 point) {
    auto cell = [](float at) {
        return std::clamp(static_cast<int>((at + SWEEP_EXTENT) / SWEEP_CELL), 0, SWEEP_CELLS - 1);
    };
    return seenAt[cell(point.x) * SWEEP_CELLS + cell(point.z)];
}

EnemyControls* PlayerBot::Seeker() const {
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (enemy.IsValid() && enemy->Object().Layer() == GameConfig::GetSeekerLayer()) {
            return enemy.Get();
        }
    }
    return nullptr;
}

bool PlayerBot::ChooseHiderGoal() {
    EnemyControls* seeker = Seeker();
    bool seekerHunts = seeker != nullptr && seeker->IsGameplaying();
    Vec3 seekerAt = seeker != nullptr ? seeker->GetTransform().Position() : Vec3{};
    if (seekerHunts && FlatDistance(seekerAt, Position()) < dangerRadius) {
        return ChooseFleeGoal(seekerAt);
    }
    for (const Ref<EnemyControls>& enemy : enemies) {
        if (!enemy.IsValid() || !enemy->IsGettingCaught()) {
            continue;
        }
        Vec3 cage = enemy->GetTransform().Position();
        if (!seekerHunts || FlatDistance(seekerAt, cage) >= guardRadius) {
            SetGoal(cage);
            return true;
        }
    }
    if (ChoosePickupGoal()) {
        return true;
    }
    if (hasGoal && FlatDistance(goal, Position()) > cornerRadius) {
        return true;
    }
    return ChooseRandomGoal(seekerAt, seeker != nullptr);
}

bool PlayerBot::ChooseFleeGoal(Vec3 seeker) {
    // Keep the current escape while it still leads away from the seeker.
    if (hasGoal && FlatDistance(goal, seeker) > dangerRadius &&
        FlatDistance(goal, Position()) > cornerRadius) {
        return true;
    }
    return ChooseRandomGoal(seeker, true);
}

bool PlayerBot::ChoosePickupGoal() {
    const WorldObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < GetEngine().RootCount(); ++i) {
        WorldObject* root = GetEngine().RootAt(i);
        if (root->ActiveInWorld() && IsPickup(*root)) {
            float distance = FlatDistance(root->GetTransform().Position(), Position());
            if (distance < best) {
                best = distance;
                nearest = root;
            }
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    SetGoal(nearest->GetTransform().Position());
    return true;
}

bool PlayerBot::ChooseRandomGoal(Vec3 awayFrom, bool hasAwayFrom) {
    NavWorld* nav = GetEngine().GetSystem<NavWorld>();
    if (nav == nullptr) {
        return false;
    }
    Vec3 position = Position();
    Vec2 away{position.x - awayFrom.x, position.z - awayFrom.z};
    Vec3 best;
    float bestScore = -std::numeric_limits<float>::max();
    for (int i = 0; i < (hasAwayFrom ? FLEE_CANDIDATES : 1); ++i) {
        Vec3 point;
        if (!nav->RandomPoint(random, point)) {
            return false;
        }
        // Far from the seeker, and not by a way that passes it: places behind the player, as
        // the seeker sees it, score higher.
        float score = 0;
        if (hasAwayFrom) {
            Vec2 toPoint{point.x - position.x, point.z - position.z};
            float ahead = toPoint.x * away.x + toPoint.y * away.y;
            score = FlatDistance(point, awayFrom) + (ahead >= 0 ? FLEE_AHEAD_BONUS : 0);
        }
        if (score > bestScore) {
            bestScore = score;
            best = point;
        }
    }
    SetGoal(best);
    return true;
}

void PlayerBot::SetGoal(Vec3 point) {
    goal = point;
    hasGoal = true;
    NavWorld* nav = GetEngine().GetSystem<NavWorld>();
    if (nav == nullptr || !nav->FindPath(Position(), point, path)) {
        // No walk mesh: straight at it.
        path.assign({Position(), point});
    }
    nextCorner = 1;
}

void PlayerBot::Steer() {
    if (!hasGoal) {
        LetGo();
        return;
    }
    Vec3 position = Position();
    while (nextCorner < path.size() && FlatDistance(path[nextCorner], position) < cornerRadius) {
        ++nextCorner;
    }
    if (nextCorner >= path.size()) {
        LetGo();
        return;
    }
    Vec3 corner = path[nextCorner];
    Vec2 toCorner{corner.x - position.x, corner.z - position.z};
    float length = toCorner.Length();
    if (length <= 0) {
        LetGo();
        return;
    }
    Push(toCorner * (1.0f / length));
}

void PlayerBot::Push(Vec2 direction) {
    FloatingJoystick* stick = player->Joystick();
    if (stick == nullptr) {
        return;
    }
    if (!pressed) {
        stick->OnPointerDown(PointerEvent::At(0, PRESS_POINT));
        pressed = true;
    }
    stick->OnDrag(PointerEvent::At(0, PRESS_POINT + direction * DRAG_DISTANCE));
}

void PlayerBot::LetGo() {
    if (!pressed) {
        return;
    }
    pressed = false;
    if (FloatingJoystick* stick = player.IsValid() ? player->Joystick() : nullptr; stick != nullptr) {
        stick->OnPointerUp(PointerEvent::At(0, PRESS_POINT));
    }
}

} // namespace lantern
