#include "DefaultLinkOpener.h"

#include "system/ProgramLinkOpener.h"

namespace lantern {

std::unique_ptr<LinkOpener> DefaultLinkOpener() {
    return std::make_unique<ProgramLinkOpener>();
}

} // namespace lantern
