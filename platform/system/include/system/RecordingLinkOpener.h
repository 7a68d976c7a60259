#pragma once

#include "system/LinkOpener.h"

#include <string>
#include <vector>

namespace lantern {

// Keeps the links it is given instead of opening them, for tests.
class RecordingLinkOpener : public LinkOpener {
public:
    // When true, every link is recorded and then reported as not handed over.
    bool refuse = false;
    std::vector<std::string> opened;

    bool Open(const std::string& link, std::string& error) override {
        opened.push_back(link);
        if (refuse) {
            error = "the recording opener was told to refuse";
        }
        return !refuse;
    }
};

} // namespace lantern
