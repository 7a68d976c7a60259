#pragma once

#include <string>

namespace lantern {

// Hands a link to whatever the system opens links with. It is given only links that passed
// the system services' check (IsOpenableLink).
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // False with `error` set when the link could not be handed over. Whether the page then
    // really opened is not known.
    virtual bool Open(const std::string& link, std::string& error) = 0;
    // Once per frame on the main thread: collects whatever finished.
    virtual void Update() {}
};

} // namespace lantern
