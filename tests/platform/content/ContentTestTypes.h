#pragma once

#include "content/ContentLibrary.h"
#include "core/Engine.h"

#include <array>
#include <string>
#include <vector>

namespace lantern::testing {

// A text file loaded as an asset.
struct Note {
    std::string text;
};

// A component with a field of every kind content can set.
class Probe : public Component {
public:
    enum class Mode { Slow, Fast };
    friend auto EnumNames(Mode) {
        return std::to_array<EnumName<Mode>>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    }

    static void Describe(TypeBuilder<Probe>& type) {
        type.Name("Probe")
            .Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("label", &Probe::label)
            .Field("tint", &Probe::tint)
            .Field("mask", &Probe::mask)
            .Field("mode", &Probe::mode)
            .Field("target", &Probe::target)
            .Field("others", &Probe::others)
            .Field("note", &Probe::note)
            .State(&Probe::created);
    }

    float speed = 1;
    int count = 0;
    std::string label;
    Color tint;
    LayerMask mask;
    Mode mode = Mode::Slow;
    Ref<Probe> target;
    std::vector<Ref<WorldObject>> others;
    std::shared_ptr<Note> note;

    int created = 0;

protected:
    void OnCreate() override { created += 1; }
};

// A long-lived service: the first one survives scene loads, later copies remove themselves.
class Service : public Component {
public:
    static void Describe(TypeBuilder<Service>& type) { type.Name("Service"); }
    static inline Ref<Component> slot;

protected:
    void OnCreate() override {
        if (!slot) {
            slot = this;
            GetEngine().MarkKeepAlive(&Object());
        } else if (slot != this) {
            GetEngine().Destroy(Object().Root());
        }
    }
};

inline void RegisterContentTestTypes(Engine& engine) {
    engine.Types().Register<Probe>();
    engine.Types().Register<Service>();
}

} // namespace lantern::testing
