#include "demo/DemoOverlay.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"
#include "interface/Button.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "tween/InterfaceTweens.h"

#include <string>

namespace lantern {

void DemoOverlay::OnStart() {
    if (Button* pressed = button.Get(); pressed != nullptr) {
        clickSubscription = pressed->onClick.Subscribe([this] { OnButtonClick(); });
    }
    if (Image* bar = fillBar.Get(); bar != nullptr) {
        bar->fillAmount = 0;
        TweenFill(*bar, 1, 2.5f,
                  {.ease = Ease::InOutSine, .loops = -1, .loopMode = LoopMode::Yoyo, .unscaledTime = true});
    }
}

void DemoOverlay::OnDestroy() {
    // The click handler captures this, so the subscription must end before the component does.
    clickSubscription.Unsubscribe();
}

void DemoOverlay::OnButtonClick() {
    clicks += 1;
    if (AudioSource* source = sound.Get(); source != nullptr && click != nullptr) {
        source->PlayOneShot(click);
    }
    if (TextLabel* text = label.Get(); text != nullptr) {
        text->text = "Clicks: " + std::to_string(clicks);
    }
}

void DemoOverlay::Describe(TypeBuilder<DemoOverlay>& type) {
    type.Name("DemoOverlay")
        .Field("button", &DemoOverlay::button)
        .Field("fillBar", &DemoOverlay::fillBar)
        .Field("label", &DemoOverlay::label)
        .Field("sound", &DemoOverlay::sound)
        .Field("click", &DemoOverlay::click)
        .State(&DemoOverlay::clickSubscription)
        .State(&DemoOverlay::clicks);
}

} // namespace lantern
