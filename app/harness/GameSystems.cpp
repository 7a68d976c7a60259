#include "harness/GameSystems.h"

#include "ads/AdMediation.h"
#include "audio/AudioBackend.h"
#include "audio/AudioSystem.h"
#include "camera/CameraTypes.h"
#include "characters/CharactersTypes.h"
#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "data/DataTypes.h"
#include "demo/DemoTypes.h"
#include "input/Input.h"
#include "input/InputBackend.h"
#include "interface/PointerDispatcher.h"
#include "level/LevelTypes.h"
#include "match/MatchTypes.h"
#include "nav/NavWorld.h"
#include "physics/PhysicsWorld.h"
#include "prefs/Preferences.h"
#include "render/RenderBackend.h"
#include "render/RenderSystem.h"
#include "services/ServicesTypes.h"
#include "system/LinkOpener.h"
#include "system/SystemServices.h"
#include "tween/TweenRunner.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/screens/UiScreensTypes.h"
#include "vcam/CameraRig.h"

namespace lantern {

void InstallGameSystems(Engine& engine, GameBackends backends) {
    InstallContent(engine,
                   ContentDef{.root = backends.contentDir, .shelf = std::move(backends.contentShelf)});
    InstallSceneLoader(engine, SceneLoaderDef{.reading = backends.sceneReading});
    InstallPreferences(engine, backends.store ? std::move(*backends.store)
                                              : PreferenceStore::InMemory(engine.GetLog()));
    InstallSystem(engine,
                  SystemDef{.platform = backends.platform, .linkOpener = std::move(backends.linkOpener)});
    InstallInput(engine, std::move(backends.input));
    InstallPhysics(engine);
    InstallNav(engine);
    InstallTweens(engine);
    InstallVcam(engine);
    InstallUi(engine);
    InstallAudio(engine, std::move(backends.audio));
    InstallRender(engine, backends.makeRenderer ? backends.makeRenderer(engine) : nullptr);
    InstallAds(engine, AdsDef{.network = std::move(backends.adNetwork),
                              .presenter = std::move(backends.adPresenter)});
    RegisterGameTypes(engine);
}

void RegisterGameTypes(Engine& engine) {
    InstallServicesTypes(engine);
    InstallUiFrameworkTypes(engine);
    InstallLevelTypes(engine);
    InstallDataTypes(engine);
    RegisterDemoTypes(engine.Types());
    InstallCharactersTypes(engine);
    InstallMatchTypes(engine);
    InstallCameraTypes(engine);
    InstallUiScreensTypes(engine);
}

} // namespace lantern
