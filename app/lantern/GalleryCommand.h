#pragma once

namespace lantern {

class GameApp;

// `lantern --gallery FILE` and `lantern --gallery-maps FILE`: draws every body, animation
// state, skin, prop and map of the content kit on one sheet, or each map from the game camera,
// and writes it as a PNG (Gallery.h). It needs a window (off screen without a display). The exit
// status is 0, or 2 when there is no window or the sheet cannot be written.
int DrawGallery(GameApp& app);

} // namespace lantern
