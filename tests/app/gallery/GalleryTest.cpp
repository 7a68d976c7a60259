#include "lantern/Gallery.h"
#include "lantern/GameApp.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace lantern {
namespace {

namespace fs = std::filesystem;

nlohmann::json ReadIndex() {
    std::ifstream in(fs::path(LANTERN_CONTENT_DIR) / Gallery::INDEX);
    return nlohmann::json::parse(in, nullptr, false);
}

// Width and height from a PNG file's header; zero when it is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}

std::string Stem(const std::string& path) {
    return fs::path(path).filename().string();
}

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest() {
        folder = fs::temp_directory_path() / ("lantern-gallery-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        options.contentDir = LANTERN_CONTENT_DIR;
        options.storePath = (folder / "prefs.db").string();
    }
    ~GalleryTest() override { fs::remove_all(folder); }

    bool Drew(const std::string& caption) const { return log.Contains("Gallery: drew '" + caption + "'"); }

    fs::path folder;
    LaunchOptions options;
    CapturingLogSink log;
};

TEST_F(GalleryTest, TheIndexListsEveryBodyPropAndSkinTheKitHolds) {
    nlohmann::json index = ReadIndex();
    ASSERT_TRUE(index.is_object());
    std::set<std::string> listed;
    for (const auto& body : index["bodies"]) {
        listed.insert(body["template"].get<std::string>());
    }
    for (const auto& extra : index["extras"]) {
        listed.insert(extra.get<std::string>());
    }
    for (const auto& prop : index["props"]) {
        listed.insert(prop["template"].get<std::string>());
    }
    for (const char* kind : {"characters", "props"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(LANTERN_CONTENT_DIR) / kind)) {
            if (entry.path().extension() == ".json") {
                const std::string name = std::string(kind) + "/" + entry.path().stem().string();
                EXPECT_TRUE(listed.count(name)) << name << " is not in the gallery";
            }
        }
    }
    for (const char* role : {"hider", "seeker"}) {
        const size_t folders = std::distance(
            fs::directory_iterator(fs::path(LANTERN_CONTENT_DIR) / "skins" / role), fs::directory_iterator());
        EXPECT_EQ(index["skins"][role].size(), folders) << role;
        EXPECT_GE(folders, 8u) << role << ": the shop has eight positions";
    }
}

TEST_F(GalleryTest, DrawsEveryItemOfTheKitOnOneSheetWithoutADisplay) {
    options.galleryPath = (folder / "kit.png").string();
    GameApp app(options, &log);
    ASSERT_EQ(app.Run(), 0) << log.ErrorsJoined();
    auto [width, height] = PngSize(options.galleryPath);
    EXPECT_GT(width, 0u);
    EXPECT_GT(height, width) << "a tall sheet of rows";

    nlohmann::json index = ReadIndex();
    for (const auto& body : index["bodies"]) {
        const std::string name = Stem(body["template"].get<std::string>());
        for (const auto& state : index["states"]) {
            EXPECT_TRUE(Drew(name + ": " + state.get<std::string>())) << name << " " << state;
        }
        for (const char* role : {"hider", "seeker"}) {
            for (size_t i = 0; i < index["skins"][role].size(); ++i) {
                EXPECT_TRUE(Drew(std::string(role) + " skin " + std::to_string(i) + " on " + name));
            }
        }
    }
    for (const auto& prop : index["props"]) {
        EXPECT_TRUE(Drew(Stem(prop["template"].get<std::string>())));
        if (prop["burst"].is_string()) {
            EXPECT_TRUE(Drew(Stem(prop["burst"].get<std::string>())));
        }
    }
    for (const auto& map : index["maps"]) {
        const std::string name = map.get<std::string>();
        EXPECT_TRUE(Drew(name + " from above") || Drew(name + " (absent)")) << name;
    }
    EXPECT_FALSE(log.Contains("Gallery: '")) << "no item is missing: " << log.ErrorsJoined();
}

TEST_F(GalleryTest, DrawsTheMapsFromTheGameCameraAndRefusesToRunHeadless) {
    options.galleryMapsPath = (folder / "maps.png").string();
    GameApp app(options, &log);
    ASSERT_EQ(app.Run(), 0) << log.ErrorsJoined();
    auto [width, height] = PngSize(options.galleryMapsPath);
    EXPECT_GT(width, height) << "the maps side by side";

    ParsedCommandLine headless = ParseCommandLine({"--headless", "--gallery", "x.png"}, "");
    EXPECT_NE(headless.error.find("cannot run --headless"), std::string::npos) << headless.error;
}

} // namespace
} // namespace lantern
