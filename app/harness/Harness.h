#pragma once

#include "core/FrameRunner.h"
#include "input/ScriptedInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lantern {

class DocumentShelf;
class Engine;
class LogSink;
class PreferenceStore;
class RecordingLinkOpener;
class ScriptedAdNetwork;

struct HarnessDef {
    // The content folder; empty: the repository's own content.
    std::string contentDir;
    // Parsed content files shared with the other harnesses of a batch on the same folder;
    // nullptr: this harness reads every file itself, as the game does.
    std::shared_ptr<DocumentShelf> contentShelf;
    // The scene loaded by Start; empty: none, the caller loads or builds its own.
    std::string firstScene = "Startup";
    uint32_t seed = 1;
    // [Units: s, Limit: > 0] the length of every frame.
    float frameSeconds = 1.0f / 60.0f;
    // The preference store's file; empty: a store in memory that ends with the harness.
    std::string storePath;
    ScriptedInputDef input;
    // Not owned; nullptr writes to standard error.
    LogSink* logSink = nullptr;
    // Runs after the game's systems and types are installed and before the first scene loads:
    // the place to register extra component types or systems a test or bot needs.
    std::function<void(Engine& engine)> beforeFirstScene;
};

// The real game, headless and deterministic: every system the window game installs, with
// input written by the caller, no sound or drawing, a recording link opener (a headless run
// never starts a browser) and an advert network that loads only when told. Frames all have
// the same length, so one seed and one script give the same world on every run.
//
//     Harness game({.firstScene = "Demo", .seed = 7});
//     game.Start();
//     game.Input().PressKey(Key::W);
//     game.Step(120);
class Harness {
public:
    explicit Harness(HarnessDef def = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Builds the engine and loads the first scene; false (after an error line) when the
    // content folder or the scene cannot be read. Call once.
    bool Start();
    bool IsStarted() const { return engine != nullptr; }

    // [Limit: >= 0] runs `frames` frames.
    void Step(int frames = 1);
    // [Units: s, Limit: >= 0] runs the frames that fit into `seconds`.
    void StepSeconds(float seconds);
    // Runs frames until `done` holds after one of them (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Frames run since Start.
    int FrameCount() const { return runner ? runner->FramesRun() : 0; }

    // Each of these is valid from Start to the harness's end.
    Engine& GetEngine() { return *engine; }
    ScriptedInput& Input() { return *input; }
    PreferenceStore& Preferences();
    RecordingLinkOpener& Links() { return *links; }
    ScriptedAdNetwork& AdNetwork() { return *ads; }
    FrameRunner& Runner() { return *runner; }

    // The content folder the game was built with when none is given.
    static std::string DefaultContentDir();

private:
    HarnessDef def;
    std::unique_ptr<Engine> engine;
    std::optional<FrameRunner> runner;
    ScriptedInput* input = nullptr;
    RecordingLinkOpener* links = nullptr;
    ScriptedAdNetwork* ads = nullptr;
};

} // namespace lantern
