#include "lantern/Gallery.h"

#include "characters/CharacterControls.h"

#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "interface/Canvas.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "render/AnimationController.h"
#include "render/ClipPlayer.h"
#include "render/DirectionalLight.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/SkinnedMeshRenderer.h"
#include "vcam/Camera.h"
#include "vcam/VirtualCamera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace lantern {

namespace {

// [Units: s] frames of this length carry a cell's animations to the moment it is drawn.
constexpr float STEP = 0.05f;
constexpr float CAMERA_FIELD_OF_VIEW = 40;
constexpr const char* FLOOR_MATERIAL = "materials/kit/Ground.json";

// [Units: s] when each state reads best in a still: the top of the jump, the wave out, the
// slump held.
float ReadableMoment(const std::string& state) {
    const std::pair<const char*, float> moments[] = {
        {"Idle", 0.8f},  {"Run", 0.125f},  {"Seek", 0.4f},   {"Win 1", 0.45f},  {"Win 2", 0.25f},
        {"Win 3", 0.2f}, {"Win 4", 0.25f}, {"Lose 1", 1.0f}, {"Lose 2", 0.15f},
    };
    for (const auto& [name, seconds] : moments) {
        if (state == name) {
            return seconds;
        }
    }
    return 0.5f;
}

std::string StemOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> Strings(const nlohmann::json& list) {
    std::vector<std::string> out;
    if (list.is_array()) {
        for (const nlohmann::json& item : list) {
            if (item.is_string()) {
                out.push_back(item.get<std::string>());
            }
        }
    }
    return out;
}

} // namespace

bool Gallery::ReadIndex(nlohmann::json& index, std::string& error) {
    ContentLibrary* content = ContentOf(engine);
    const std::string file = content->Root() + "/" + INDEX;
    std::ifstream in(file);
    if (!in) {
        error = "the gallery needs the kit's index " + file + " (run tools/content/make_all.py)";
        return false;
    }
    index = nlohmann::json::parse(in, nullptr, false);
    if (!index.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    return true;
}

void Gallery::PlaceCamera(Vec3 position, Vec3 target) {
    WorldObject* holder = engine.CreateObject("GalleryCamera");
    auto* camera = holder->AddComponent<Camera>();
    camera->fieldOfView = CAMERA_FIELD_OF_VIEW;
    camera->nearPlane = 0.05f;
    camera->farPlane = 400;
    holder->GetTransform().SetPosition(position);
    holder->GetTransform().LookAt(target);
}

void Gallery::Stage(const std::string& caption, bool withFloor) {
    engine.RemoveSceneObjects();
    ContentLibrary* content = ContentOf(engine);
    WorldObject* sun = engine.CreateObject("GallerySun");
    // From over the camera's shoulder, so the faces the camera sees are lit.
    sun->GetTransform().SetLocalEulerAngles({50, 160, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    light->intensity = 1.1f;
    if (withFloor) {
        WorldObject* floor = engine.CreateObject("GalleryFloor");
        floor->GetTransform().SetLocalScale({8, 1, 8});
        auto* drawn = floor->AddComponent<MeshRenderer>();
        drawn->mesh = content->Load<Mesh>("mesh:disc");
        drawn->SetMaterial(content->Load<Material>(FLOOR_MATERIAL));
    }
    AddCaption(caption);
}

void Gallery::AddCaption(const std::string& caption) {
    WorldObject* canvasHolder = engine.CreateObject("GalleryCaption");
    auto* canvas = canvasHolder->AddComponent<Canvas>();
    canvas->scaling = CanvasScaling::FixedPixels;
    canvasHolder->AddComponent<UiRect>();
    WorldObject* textHolder = engine.CreateObject("Text", canvasHolder);
    auto* rect = textHolder->AddComponent<UiRect>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -4};
    rect->sizeDelta = {-8, 30};
    auto* text = textHolder->AddComponent<TextLabel>();
    text->text = caption;
    text->fontSize = 22;
    text->color = {0.2f, 0.16f, 0.24f, 1};
}

void Gallery::Advance(float seconds) {
    for (float done = 0; done + 1e-4f < seconds; done += STEP) {
        engine.Tick(std::min(STEP, seconds - done));
    }
}

void Gallery::Capture(const std::string& caption) {
    // The last tick draws the frame that is read back.
    engine.Tick(0);
    cells.push_back(window.ReadPixels());
    window.SwapBuffers();
    engine.GetLog().Info("Gallery: drew '" + caption + "'");
}

void Gallery::EndRow() {
    while (cells.size() % COLUMNS != 0) {
        cells.emplace_back();
    }
}

void Gallery::ItemCell(const std::string& caption, const std::string& templatePath, Framing framing,
                       float seconds, const Dress& dress) {
    Stage(caption, true);
    TemplateRef stored = ContentOf(engine)->Template(templatePath);
    if (!stored.IsValid()) {
        engine.GetLog().Error("Gallery: '" + caption + "': no template '" + templatePath + "'");
        cells.emplace_back();
        return;
    }
    WorldObject* item = engine.Spawn(stored);
    item->SetActive(true);
    if (dress) {
        dress(*item);
    }
    PlaceCamera(framing.target + framing.from.Normalized() * framing.distance, framing.target);
    Advance(seconds);
    Capture(caption);
}

void Gallery::AddBodyCells(const nlohmann::json& index) {
    const std::vector<std::string> states = Strings(index.value("states", nlohmann::json::array()));
    for (const nlohmann::json& body : index.value("bodies", nlohmann::json::array())) {
        const std::string path = body.value("template", "");
        const Framing framing =
            path.find("Monster") != std::string::npos ? Framing{{0, 0.7f, 0}, 3.1f} : Framing{};
        for (const std::string& state : states) {
            Framing view = framing;
            if (state == "Win 1") {
                // Caught at the top of the jump: look up with it.
                view.target.y += 0.2f;
                view.distance += 0.3f;
            }
            ItemCell(
                StemOf(path) + ": " + state, path, view, ReadableMoment(state), [state](WorldObject& item) {
                    if (auto* controller = item.GetComponent<AnimationController>(); controller != nullptr) {
                        controller->Play(state);
                    }
                });
        }
        EndRow();
    }
}

void Gallery::AddSkinCells(const nlohmann::json& index) {
    const nlohmann::json skins = index.value("skins", nlohmann::json::object());
    for (const char* role : {"hider", "seeker"}) {
        for (const nlohmann::json& body : index.value("bodies", nlohmann::json::array())) {
            const std::string path = body.value("template", "");
            const Framing framing =
                path.find("Monster") != std::string::npos ? Framing{{0, 0.7f, 0}, 3.1f} : Framing{};
            const std::vector<std::string> materials = Strings(skins.value(role, nlohmann::json::array()));
            for (size_t i = 0; i < materials.size(); ++i) {
                const std::string caption =
                    std::string(role) + " skin " + std::to_string(i) + " on " + StemOf(path);
                std::shared_ptr<Material> skin = ContentOf(engine)->Load<Material>(materials[i]);
                ItemCell(caption, path, framing, 0.8f, [skin](WorldObject& item) {
                    if (auto* renderer = item.FindComponentInTree<SkinnedMeshRenderer>();
                        renderer != nullptr) {
                        renderer->SetMaterial(skin);
                    }
                });
            }
            EndRow();
        }
    }
}

void Gallery::AddPropCells(const nlohmann::json& index) {
    for (const std::string& path : Strings(index.value("extras", nlohmann::json::array()))) {
        const bool whole = StemOf(path) == "Character";
        // The whole character stands back from the camera so its lit cone shows on the floor.
        const Framing framing = whole ? Framing{{0, 0.3f, 1.2f}, 6.5f} : Framing{{0, 0.8f, 0}, 4.2f};
        ItemCell(StemOf(path), path, framing, 0.5f, [](WorldObject& item) {
            // The whole character: its cone lit and its cage shown, as when it is caught.
            for (const char* part : {"Cage", "RedZone"}) {
                if (WorldObject* child = item.FindChild(part); child != nullptr) {
                    child->SetActive(true);
                }
            }
        });
    }
    std::vector<std::string> bursts;
    for (const nlohmann::json& prop : index.value("props", nlohmann::json::array())) {
        const std::string path = prop.value("template", "");
        const std::string name = StemOf(path);
        const bool door = name == "Door";
        Framing framing{{0, 0.45f, 0}, 2.4f};
        if (door) {
            framing = {{0, 1.0f, 0}, 5.6f};
        } else if (name == "BigCoin") {
            framing = {{0, 0.75f, 0}, 3.0f};
        } else if (name == "PaintPond") {
            framing = {{0, 0.1f, 0}, 3.6f};
        } else if (name == "FootPrint") {
            framing = {{0, 0, 0}, 1.0f};
        } else if (name.starts_with("Portal")) {
            framing = {{0, 0.1f, 0}, 2.6f};
        }
        ItemCell(name, path, framing, 0.2f);
        if (door) {
            // From the side, where both swung leaves show.
            const Framing side{framing.target, framing.distance, {1, 0.8f, 0.7f}};
            ItemCell("Door: Open Left, Open Right", path, side, 0.8f, [](WorldObject& item) {
                if (WorldObject* left = item.FindChild("LeftDoor"); left != nullptr) {
                    left->GetComponent<ClipPlayer>()->Play("Open Left");
                }
                if (WorldObject* right = item.FindChild("RightDoor"); right != nullptr) {
                    right->GetComponent<ClipPlayer>()->Play("Open Right");
                }
            });
        }
        if (prop.contains("burst") && prop["burst"].is_string() &&
            std::find(bursts.begin(), bursts.end(), prop["burst"].get<std::string>()) == bursts.end()) {
            bursts.push_back(prop["burst"].get<std::string>());
        }
    }
    EndRow();
    for (const std::string& path : bursts) {
        ItemCell(StemOf(path), path, Framing{{0, 0.5f, 0}, 2.4f}, 0.25f, [](WorldObject& item) {
            item.GetTransform().SetLocalPosition({0, 0.5f, 0});
        });
    }
    EndRow();
}

WorldObject* Gallery::SpawnAt(const std::string& templatePath, const WorldObject& marker) {
    TemplateRef stored = ContentOf(engine)->Template(templatePath);
    if (!stored.IsValid()) {
        return nullptr;
    }
    WorldObject* item = engine.Spawn(stored);
    item->SetActive(true);
    item->GetTransform().SetPosition(marker.GetTransform().Position());
    item->GetTransform().SetRotation(marker.GetTransform().Rotation());
    return item;
}

void Gallery::PlaceKitOnMarkers(const std::vector<std::string>& skins) {
    WorldObject* markers = engine.FindByName("Markers");
    if (markers == nullptr) {
        return;
    }
    // A few of each, so the map shows how big the items are beside its walls without hiding them.
    constexpr int MOST_PER_LIST = 12;
    const std::pair<const char*, const char*> lists[] = {
        {"Coins", "props/Coin"},      {"BigCoins", "props/BigCoin"},  {"Doors", "props/Door"},
        {"Ponds", "props/PaintPond"}, {"Speed", "props/SpeedPickup"},
    };
    for (const auto& [list, templatePath] : lists) {
        if (WorldObject* group = markers->FindChild(list); group != nullptr) {
            for (int i = 0; i < std::min(group->ChildCount(), MOST_PER_LIST); ++i) {
                SpawnAt(templatePath, *group->Child(i));
            }
        }
    }
    // A map ready for a match already has its characters on the spawns; dress those.
    std::vector<WorldObject*> characters;
    for (CharacterControls* placed : engine.FindAll<CharacterControls>()) {
        characters.push_back(&placed->Object());
    }
    WorldObject* spawns = markers->FindChild("Spawns");
    for (int i = 0; characters.empty() && spawns != nullptr && i < spawns->ChildCount(); ++i) {
        characters.push_back(SpawnAt("characters/Character", *spawns->Child(i)));
    }
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        WorldObject* character = characters[static_cast<size_t>(i)];
        if (character == nullptr) {
            continue;
        }
        if (i == 0) {
            // The first spawn shows the seeker with its cone lit.
            character->FindChild("NormalModel")->SetActive(false);
            character->FindChild("GrubbleModel")->SetActive(true);
            character->FindChild("RedZone")->SetActive(true);
        } else if (!skins.empty()) {
            std::shared_ptr<Material> skin =
                ContentOf(engine)->Load<Material>(skins[static_cast<size_t>(i) % skins.size()]);
            if (auto* renderer = character->FindComponentInTree<SkinnedMeshRenderer>(); renderer != nullptr) {
                renderer->SetMaterial(skin);
            }
        }
    }
}

void Gallery::MapCell(const std::string& map, bool fromAbove) {
    auto* scenes = engine.GetSystem<SceneLoader>();
    if (!scenes->SceneExists(map)) {
        Stage(map + ": not made yet", false);
        PlaceCamera({0, 2, 4}, {0, 0, 0});
        engine.GetLog().Info("Gallery: the map '" + map + "' is absent; its cell is left blank");
        Capture(map + " (absent)");
        return;
    }
    scenes->LoadScene(map);
    scenes->WaitForReading();
    engine.Tick(0);
    AddCaption(map);
    PlaceKitOnMarkers(hiderSkins);
    if (fromAbove) {
        for (Camera* camera : engine.FindAll<Camera>(true)) {
            camera->SetEnabled(false);
        }
        for (VirtualCamera* camera : engine.FindAll<VirtualCamera>(true)) {
            camera->SetEnabled(false);
        }
        float extent = 20;
        Vec3 centre = Vec3::Zero();
        if (WorldObject* ground = engine.FindWithTag("Ground"); ground != nullptr) {
            const Vec3 scale = ground->GetTransform().WorldScale();
            extent = std::max(std::max(scale.x, scale.z), 4.0f);
            centre = ground->GetTransform().Position();
        }
        const float height = extent * 0.5f / std::tan(CAMERA_FIELD_OF_VIEW * 0.5f * DEG_TO_RAD) * 1.08f;
        WorldObject* holder = engine.CreateObject("GalleryCamera");
        auto* camera = holder->AddComponent<Camera>();
        camera->fieldOfView = CAMERA_FIELD_OF_VIEW;
        camera->farPlane = height * 3;
        holder->GetTransform().SetPosition(centre + Vec3{0, height, 0});
        // Straight down, with the map's +Z at the top of the picture.
        holder->GetTransform().SetLocalEulerAngles({90, 0, 0});
    }
    Advance(0.3f);
    Capture(map + (fromAbove ? " from above" : " from the game camera"));
}

void Gallery::AddMapCells(const nlohmann::json& index, bool fromAbove) {
    for (const std::string& map : Strings(index.value("maps", nlohmann::json::array()))) {
        MapCell(map, fromAbove);
    }
    EndRow();
}

bool Gallery::Begin(nlohmann::json& index, std::string& error) {
    if (!ReadIndex(index, error)) {
        return false;
    }
    hiderSkins =
        Strings(index.value("skins", nlohmann::json::object()).value("hider", nlohmann::json::array()));
    cells.clear();
    return true;
}

bool Gallery::DrawKit(const std::string& path, std::string& error) {
    nlohmann::json index;
    if (!Begin(index, error)) {
        return false;
    }
    AddBodyCells(index);
    AddSkinCells(index);
    AddPropCells(index);
    AddMapCells(index, true);
    return Save(path, error);
}

bool Gallery::DrawMaps(const std::string& path, std::string& error) {
    nlohmann::json index;
    if (!Begin(index, error)) {
        return false;
    }
    for (const std::string& map : Strings(index.value("maps", nlohmann::json::array()))) {
        MapCell(map, false);
    }
    return Save(path, error);
}

bool Gallery::Save(const std::string& path, std::string& error) const {
    int cellWidth = 0;
    int cellHeight = 0;
    for (const PixelImage& cell : cells) {
        cellWidth = std::max(cellWidth, cell.width);
        cellHeight = std::max(cellHeight, cell.height);
    }
    if (cells.empty() || cellWidth == 0) {
        error = "the gallery drew nothing";
        return false;
    }
    const int columns = std::min<int>(COLUMNS, static_cast<int>(cells.size()));
    const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    PixelImage sheet{.width = columns * cellWidth, .height = rows * cellHeight};
    // A warm paper colour shows through blank cells and the gaps of smaller ones.
    sheet.rgba.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = 250;
        sheet.rgba[i + 1] = 244;
        sheet.rgba[i + 2] = 232;
        sheet.rgba[i + 3] = 255;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const PixelImage& cell = cells[i];
        const int left = static_cast<int>(i % columns) * cellWidth;
        const int top = static_cast<int>(i / columns) * cellHeight;
        for (int y = 0; y < cell.height; ++y) {
            std::memcpy(&sheet.rgba[(static_cast<size_t>(top + y) * sheet.width + left) * 4],
                        &cell.rgba[static_cast<size_t>(y) * cell.width * 4],
                        static_cast<size_t>(cell.width) * 4);
        }
    }
    return SavePng(sheet, path, error);
}

} // namespace lantern
