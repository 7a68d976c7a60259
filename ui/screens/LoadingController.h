#pragma once

#include "core/Ref.h"
#include "core/Routine.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

#include <functional>
#include <string>

namespace lantern {

class Image;

// The loading screen: covers the display while the current level's scene loads. Its bar
// fills to one half over a fixed second, then follows the real load for the other half;
// when the scene is in place it opens the home screen and hides itself. It is the first
// screen of the game and is opened again by the result screens before every next match.
class LoadingController : public BaseUIMenu {
public:
    // The bar: its fill amount (0 to 1) is the progress.
    Ref<Image> LoadingBarFill;

    // Ignores `initParams` and loads the scene of the saved current level.
    void Init(const std::optional<UIParams>& initParams) override;
    // Fills the bar while `sceneName` loads, replacing the loaded scene, then runs `finish`
    // (may be empty) and hides the screen. The first step runs inside this call.
    void LoadScene(const std::string& sceneName, std::function<void()> finish);

    static void Describe(TypeBuilder<LoadingController>& type);

private:
    Routine LoadSceneRoutine(std::string sceneName, std::function<void()> finish);
    void SetFill(float amount);
    void OpenHome();

    std::function<void()> openHome;
};

} // namespace lantern
