#include "match/MatchTypes.h"

#include "core/Engine.h"
#include "match/GameManager.h"
#include "match/TimerCountdown.h"

namespace lantern {

void InstallMatchTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<GameManager>();
    types.Register<TimerCountdown>();
}

} // namespace lantern
