#include "SceneBuild.h"

#include "content/SceneLoader.h"
#include "core/Engine.h"

#include <utility>

namespace lantern {

using nlohmann::json;

namespace {

const json EMPTY_LIST = json::array();

// The objects described by one object of the file, itself and everything below it. Walked
// with a list instead of a recursion: this runs before the nesting limit is applied.
int DescribedObjects(const json& root) {
    int count = 0;
    std::vector<const json*> open{&root};
    while (!open.empty()) {
        const json* object = open.back();
        open.pop_back();
        count += 1;
        if (!object->is_object()) {
            continue;
        }
        if (auto children = object->find("children"); children != object->end() && children->is_array()) {
            for (const json& child : *children) {
                open.push_back(&child);
            }
        }
    }
    return count;
}

// Whether the objects and lists of `root` nest deeper than `limit` levels, `root` being level 1.
// Walked with a list instead of a recursion, since it must not overflow on the very nesting it
// is there to refuse; it stops at the first level past the limit.
bool NestsDeeperThan(const json& root, int limit) {
    std::vector<std::pair<const json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        auto [value, level] = open.back();
        open.pop_back();
        if (level > limit) {
            return true;
        }
        for (const json& inner : *value) {
            if (inner.is_structured()) {
                open.push_back({&inner, level + 1});
            }
        }
    }
    return false;
}

} // namespace

SceneBuild::SceneBuild(Engine& engine, ContentLibrary& content, std::string name, std::string file,
                       std::shared_ptr<const json> document)
    : name(std::move(name)), document(std::move(document)), reader(engine, &content, file) {
    const json& objects = Objects();
    if (!objects.is_array()) {
        engine.GetLog().Error(file + ": expected a list of objects under \"objects\"");
        return;
    }
    for (const json& object : objects) {
        described.push_back(DescribedObjects(object));
        describedTotal += described.back();
    }
    if (auto settings = this->document->find("settings");
        settings != this->document->end() && NestsDeeperThan(*settings, SceneLoader::MAX_SETTINGS_DEPTH)) {
        settingsTooDeep = true;
        engine.GetLog().Error(file + ": \"settings\" nest deeper than " +
                              std::to_string(SceneLoader::MAX_SETTINGS_DEPTH) +
                              " levels; the scene loads without them");
    }
}

const json& SceneBuild::Objects() const {
    auto objects = document->find("objects");
    return objects != document->end() ? *objects : EMPTY_LIST;
}

bool SceneBuild::MakeSome(int objectBudget) {
    const json& objects = Objects();
    int made = 0;
    while (!IsDone() && made < objectBudget) {
        if (std::unique_ptr<WorldObject> root = reader.ReadRoot(objects[next]); root != nullptr) {
            roots.push_back(std::move(root));
        }
        made += described[next];
        madeTotal += described[next];
        next += 1;
    }
    return IsDone();
}

float SceneBuild::Fraction() const {
    return describedTotal > 0 ? static_cast<float>(madeTotal) / static_cast<float>(describedTotal) : 1.0f;
}

std::vector<std::unique_ptr<WorldObject>> SceneBuild::TakeRoots() {
    reader.ResolveRoots(roots);
    return std::move(roots);
}

json SceneBuild::Settings() const {
    auto settings = document->find("settings");
    if (settings == document->end() || !settings->is_object() || settingsTooDeep) {
        return json::object();
    }
    return *settings;
}

} // namespace lantern
