#include "DefaultLinkOpener.h"

#include <emscripten/emscripten.h>

namespace lantern {

namespace {

// Opens the link in a new tab with no way back to this page from it: 1 once handed to the
// browser, 0 when the page cannot open windows at all. With "noopener" the browser hands back no
// window even when it opens one, so whether a pop-up blocker stopped it is not known here.
// clang-format off: the page's script, not C++.
EM_JS(int, OpenInNewTab, (const char* link), {
    try {
        window.open(UTF8ToString(link), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// The browser's tabs: the page asks, the browser decides (a pop-up blocker may refuse).
class BrowserLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& link, std::string& error) override {
        if (OpenInNewTab(link.c_str()) == 0) {
            error = "the browser did not open a new tab";
            return false;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<LinkOpener> DefaultLinkOpener() {
    return std::make_unique<BrowserLinkOpener>();
}

} // namespace lantern
