#pragma once

#include <string>

namespace lantern {

struct ShareRequest {
    std::string text;
    // A MIME type, "text/plain".
    std::string contentType;
    // The chooser's title; may be empty.
    std::string chooserTitle;
};

// The system's sheet for sending text to another app, on platforms that have one.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False when the sheet could not be shown.
    virtual bool Share(const ShareRequest& request) = 0;
};

} // namespace lantern
