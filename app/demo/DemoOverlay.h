#pragma once

#include "core/Component.h"
#include "core/Event.h"

#include <memory>

namespace lantern {

template <class T> class TypeBuilder;

class AudioSource;
class Button;
class Image;
class TextLabel;
struct AudioClip;

// The demo's interface: a button that plays a click and counts, a bar that fills and empties
// on an interface tween, and a label that shows both.
class DemoOverlay : public Component {
public:
    static void Describe(TypeBuilder<DemoOverlay>& type);
    Ref<Button> button;
    Ref<Image> fillBar;
    Ref<TextLabel> label;
    Ref<AudioSource> sound;
    std::shared_ptr<AudioClip> click;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnButtonClick();

    Subscription clickSubscription;
    int clicks = 0;
};

} // namespace lantern
