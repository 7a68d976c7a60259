#include "level/LevelTypes.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "level/BoostSpeed.h"
#include "level/Door.h"
#include "level/FootPrint.h"
#include "level/LevelGenerator.h"
#include "level/Paint.h"
#include "level/Portal.h"
#include "level/Token.h"

namespace lantern {

void InstallLevelTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<Token>();
    types.Register<BoostSpeed>();
    types.Register<Door>();
    types.Register<Paint>();
    types.Register<FootPrint>();
    types.Register<Portal>();
    types.Register<LevelGenerator>();
}

} // namespace lantern
