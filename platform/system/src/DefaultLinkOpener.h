#pragma once

#include "system/LinkOpener.h"

#include <memory>

namespace lantern {

// The opener the system services use when they are given none: the desktop starts its opener
// program, the browser opens a new tab. Each backend defines it in its own folder.
std::unique_ptr<LinkOpener> DefaultLinkOpener();

} // namespace lantern
