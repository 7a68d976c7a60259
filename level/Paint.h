#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/Ref.h"

#include <memory>

namespace lantern {

class AudioSource;
struct AudioClip;
template <class T> class TypeBuilder;

// A paint pond: a hider stepping in leaves a trail of footprints for `duration` seconds. A
// hider whose trail still runs is not painted again, so its trail keeps the end of the first
// contact; seekers are never painted. The pond itself never runs out.
class Paint : public Component {
public:
    // One footprint: a template with two children, index 0 and index 1, one per foot.
    TemplateRef footPrintPrefab;
    // [Units: s of scaled time] how long the trail lasts and how long each print stays.
    float duration = 3;
    // Played once when a hider steps in.
    std::shared_ptr<AudioClip> paintSound;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<Paint>& type);

protected:
    void OnCreate() override;

private:
    // The emitter on the pond's own object.
    Ref<AudioSource> audioSource;
};

} // namespace lantern
