#pragma once

#include "core/Math.h"
#include "window/Window.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace lantern {

class Engine;
class WorldObject;

// Draws the content kit on contact sheets, so anyone can look at it: each cell is staged
// alone (a floor, a light, a camera, a caption and one item), drawn, read back and placed on
// the sheet. What the kit holds comes from its index, "kit/Gallery.json", which the kit's
// generator writes next to the content it describes.
class Gallery {
public:
    static constexpr const char* INDEX = "kit/Gallery.json";
    static constexpr int COLUMNS = 9;

    // `window` is where cells are drawn; its drawable size is a cell's size.
    Gallery(Engine& engine, Window& window) : engine(engine), window(window) {}

    // Every body in every animation state at a readable moment, every skin on both bodies, the
    // assembled character, every prop, pickup and burst, and every map from above. False with
    // `error` set when the index is missing or the sheet cannot be written; a missing item is an
    // error line and an empty cell, and the rest is drawn.
    bool DrawKit(const std::string& path, std::string& error);
    // Each map from its own game camera.
    bool DrawMaps(const std::string& path, std::string& error);

private:
    struct Framing {
        // [Units: m] the point looked at and the camera's distance from it.
        Vec3 target{0, 0.55f, 0};
        float distance = 2.6f;
        // Which way from the target the camera stands: in front, a little right and above, as
        // the game's camera sees characters.
        Vec3 from{0.2f, 0.45f, 1};
    };
    using Dress = std::function<void(WorldObject& item)>;

    bool ReadIndex(nlohmann::json& index, std::string& error);
    // Reads the index and starts an empty sheet.
    bool Begin(nlohmann::json& index, std::string& error);
    void AddBodyCells(const nlohmann::json& index);
    void AddSkinCells(const nlohmann::json& index);
    void AddPropCells(const nlohmann::json& index);
    void AddMapCells(const nlohmann::json& index, bool fromAbove);
    // Stages `templatePath`, lets `seconds` of its animations run after `dress`, and draws it.
    void ItemCell(const std::string& caption, const std::string& templatePath, Framing framing, float seconds,
                  const Dress& dress = nullptr);
    // A map with the kit standing on its markers: characters on the spawns (the first one the
    // seeker), and a few of each item on its list.
    void MapCell(const std::string& map, bool fromAbove);
    void PlaceKitOnMarkers(const std::vector<std::string>& skins);
    WorldObject* SpawnAt(const std::string& templatePath, const WorldObject& marker);
    void Stage(const std::string& caption, bool withFloor);
    // A line of text along the top of the cell.
    void AddCaption(const std::string& caption);
    void PlaceCamera(Vec3 position, Vec3 target);
    void Advance(float seconds);
    void Capture(const std::string& caption);
    void EndRow();
    bool Save(const std::string& path, std::string& error) const;

    Engine& engine;
    Window& window;
    // Cells in sheet order, each row COLUMNS wide; an empty image is a blank cell.
    std::vector<PixelImage> cells;
    // Materials the characters on a map wear, so they look apart.
    std::vector<std::string> hiderSkins;
};

} // namespace lantern
