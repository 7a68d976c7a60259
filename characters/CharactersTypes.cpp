#include "characters/CharactersTypes.h"

#include "characters/ChangeRandomColor.h"
#include "characters/CharacterControls.h"
#include "characters/EnemyControls.h"
#include "characters/PlayerColorManager.h"
#include "characters/PlayerControls.h"
#include "characters/RedZone.h"
#include "core/Engine.h"

namespace lantern {

void InstallCharactersTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    // The base first: the two characters name it as theirs.
    types.Register<CharacterControls>();
    types.Register<PlayerControls>();
    types.Register<EnemyControls>();
    types.Register<RedZone>();
    types.Register<PlayerColorManager>();
    types.Register<ChangeRandomColor>();
}

} // namespace lantern
