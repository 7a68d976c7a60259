#pragma once

#include "core/Component.h"

#include <memory>
#include <string>

namespace lantern {

template <class T> class TypeBuilder;

struct Material;

// Gives the renderer of one child part its own material, so copies of one character template
// can wear different colours.
class DemoTint : public Component {
public:
    static void Describe(TypeBuilder<DemoTint>& type);
    std::shared_ptr<Material> material;
    // The child that wears it, by path under this object.
    std::string part = "Body";

protected:
    void OnCreate() override;
};

} // namespace lantern
