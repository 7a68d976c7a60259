#include "interface/Picture.h"

#include "content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace lantern {

namespace {

// The high byte comes first, so 00 00 01 00 gives 256. Widening to uint32_t before the shift keeps
// a top byte of 0x80 or more out of a signed int's sign bit.
uint32_t BigEndian32(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// The size from the PNG's first chunk, which the format requires to be its header chunk.
std::shared_ptr<Picture> ReadPngHeader(const std::string& fullPath, std::string& error) {
    static constexpr std::array<unsigned char, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Binary mode keeps the line-end bytes in the signature from being translated on platforms
    // that do so.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "picture '" + fullPath + "' cannot be read";
        return nullptr;
    }
    // Signature (8), chunk length (4), chunk type (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // The count catches files shorter than 24 bytes, whose missing bytes would otherwise read as
    // the zeros head was filled with.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(SIGNATURE.begin(), SIGNATURE.end(), head.begin())) {
        error = "picture '" + fullPath + "' is not a PNG file";
        return nullptr;
    }
    uint32_t width = BigEndian32(&head[16]);
    uint32_t height = BigEndian32(&head[20]);
    bool headerChunk = head[12] == 'I' && head[13] == 'H' && head[14] == 'D' && head[15] == 'R';
    // The format limits both sides to 1 .. 2^31 - 1.
    if (!headerChunk || width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        error = "picture '" + fullPath + "' has a damaged PNG header";
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    // Both casts fit, because the check above stops at 2^31 - 1.
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    // For a picture loaded through a description this is the PNG's path, not the description's.
    picture->file = fullPath;
    return picture;
}

// Judges the path by its text alone, without touching the disk. "icons/panel.png" passes; any ".."
// part is refused, even in "icons/../panel.png", which would end up inside the folder.
bool StaysInFolder(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Opposite sides may meet but not overlap: on an image 64 wide, left 40 with right 24 passes and
// left 40 with right 25 fails. That last check comes after border is written, so use border only
// when this returns true.
bool ReadBorder(const nlohmann::json& json, const Picture& picture, PictureBorder& border) {
    if (!json.is_array() || json.size() != 4) {
        return false;
    }
    std::array<float, 4> sides{};
    for (size_t i = 0; i < 4; ++i) {
        if (!json[i].is_number() || json[i].get<float>() < 0) {
            return false;
        }
        sides[i] = json[i].get<float>();
    }
    border = {sides[0], sides[1], sides[2], sides[3]};
    return border.left + border.right <= static_cast<float>(picture.width) &&
           border.bottom + border.top <= static_cast<float>(picture.height);
}

std::shared_ptr<Picture> ReadDescription(const std::string& fullPath, std::string& error) {
    std::ifstream in(fullPath);
    if (!in) {
        error = "picture '" + fullPath + "' cannot be read";
        return nullptr;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value. The
    // check below tests for the key before using operator[], which would insert a missing one.
    nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (description.is_discarded() || !description.is_object() || !description.contains("image") ||
        !description["image"].is_string()) {
        error = "picture '" + fullPath + "' is not a picture description like {\"image\": \"panel.png\"}";
        return nullptr;
    }
    std::filesystem::path image = description["image"].get<std::string>();
    if (!StaysInFolder(image)) {
        error = "picture '" + fullPath + "': image '" + image.string() + "' must be a path inside its folder";
        return nullptr;
    }
    // The image is looked up from the description's folder, not from the working directory.
    std::shared_ptr<Picture> picture =
        ReadPngHeader((std::filesystem::path(fullPath).parent_path() / image).string(), error);
    // The border is optional. A failed PNG read also leaves here, as nullptr with error already
    // set.
    if (picture == nullptr || !description.contains("border")) {
        return picture;
    }
    PictureBorder border;
    if (!ReadBorder(description["border"], *picture, border)) {
        error = "picture '" + fullPath +
                "': border must be [left, bottom, right, top] in pixels, none negative, fitting the image";
        return nullptr;
    }
    picture->border = border;
    return picture;
}

} // namespace

std::shared_ptr<Picture> LoadPicture(const std::string& fullPath, std::string& error) {
    if (std::filesystem::path(fullPath).extension() == ".json") {
        return ReadDescription(fullPath, error);
    }
    return ReadPngHeader(fullPath, error);
}

void RegisterUiLoaders(ContentLibrary& content) {
    content.RegisterLoader<Picture>([](const AssetFile& file, std::string& error) {
        std::shared_ptr<Picture> picture = LoadPicture(file.fullPath, error);
        if (picture != nullptr) {
            // Only this loader sets path; LoadPicture called directly leaves it unset.
            picture->path = file.path;
        }
        return picture;
    });
}

} // namespace lantern
