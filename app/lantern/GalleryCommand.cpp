#include "lantern/GalleryCommand.h"

#include "core/Engine.h"
#include "lantern/Gallery.h"
#include "lantern/GameApp.h"

#include <cstdio>
#include <string>

namespace lantern {

int DrawGallery(GameApp& app) {
    if (!app.OpenWindow()) {
        std::fprintf(stderr, "lantern: the gallery needs a window to draw in\n");
        return 2;
    }
    app.StartEngine();
    const LaunchOptions& options = app.Options();
    Gallery gallery(*app.GetEngine(), *app.GetWindow());
    std::string error;
    const bool kit = !options.galleryPath.empty();
    const std::string& path = kit ? options.galleryPath : options.galleryMapsPath;
    if (!(kit ? gallery.DrawKit(path, error) : gallery.DrawMaps(path, error))) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    app.GetEngine()->GetLog().Info("Gallery written to " + path);
    return 0;
}

} // namespace lantern
