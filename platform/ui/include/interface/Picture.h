#pragma once

#include <memory>
#include <optional>
#include <string>

namespace lantern {

class ContentLibrary;

// [Units: px] widths of the edges of a picture that keep their size when it is stretched.
struct PictureBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// A picture for the interface. Only its size is read up front; the pixels are read from
// `file` by the drawing backend.
struct Picture {
    // [Units: px]
    int width = 0;
    int height = 0;
    // Set for a picture drawn in nine parts (corners kept, edges and middle stretched).
    std::optional<PictureBorder> border;
    // The content path it was loaded by ("pictures/dot.png").
    std::string path;
    // The PNG file on disk.
    std::string file;
};

// A picture from a PNG file (its header only), or from a JSON description next to its PNG:
//   {"image": "panel.png", "border": [left, bottom, right, top]}
// `image` is relative to the description's folder and may not leave it. nullptr with
// `error` set when the file cannot be read or is not one of these.
std::shared_ptr<Picture> LoadPicture(const std::string& fullPath, std::string& error);

// Lets content name pictures by path. InstallUi does this when the content library is
// installed first.
void RegisterUiLoaders(ContentLibrary& content);

} // namespace lantern
