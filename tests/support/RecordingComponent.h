#pragma once

#include "core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// The engine's list of lifecycle callbacks, in the order they ran: "A.create", "B.start", ...
class CallJournal : public EngineSystem {
public:
    // Every entry since the last call; the journal starts over.
    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(entries);
        entries.clear();
        return taken;
    }

    std::vector<std::string> entries;
};

// Writes each of its callbacks into the engine's journal as "<label>.<callback>". The label is a
// registered field, so copies of a tree record under the labels of their sources.
class Recorder : public Component {
public:
    static void Describe(TypeBuilder<Recorder>& type) {
        type.Name("Recorder").Field("label", &Recorder::label).State(&Recorder::onCallback);
    }

    // A call that game code would make right after creating the object.
    void Init() { Record("init"); }

    std::string label = "?";
    // Runs inside each callback, after it is recorded, with the callback's name. Not copied.
    std::function<void(Recorder& self, std::string_view callback)> onCallback;

protected:
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnFrame() override { Record("frame"); }
    void OnPhysicsStep() override { Record("physics"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(std::string_view callback) {
        if (auto* journal = GetEngine().GetSystem<CallJournal>(); journal != nullptr) {
            journal->entries.push_back(label + "." + std::string(callback));
        }
        if (onCallback) {
            // A copy, so that a hook which replaces itself does not destroy the running function.
            auto hook = onCallback;
            hook(*this, callback);
        }
    }
};

// Registers Recorder with its field "label" and adds the journal to the engine.
inline CallJournal& InstallJournal(Engine& engine) {
    engine.Types().Register<Recorder>();
    return *engine.AddSystem(std::make_unique<CallJournal>());
}

// Labelled before it is attached, so that creation on a live object is recorded under the label.
inline Recorder* AddRecorder(WorldObject& object, std::string label) {
    auto recorder = std::make_unique<Recorder>();
    recorder->label = std::move(label);
    return static_cast<Recorder*>(object.AddComponent(std::move(recorder)));
}

} // namespace lantern
