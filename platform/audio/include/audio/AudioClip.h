#pragma once

#include "content/ContentLibrary.h"

#include <memory>
#include <string>

namespace lantern {

// A sound as the content holds it. Headless, only its description is read from the file's
// headers; a device backend decodes `file` itself when the clip first plays.
struct AudioClip {
    // The file's stem: "Click" for "sounds/Click.wav".
    std::string name;
    // The content path and the file on disk.
    std::string path;
    std::string file;
    // [Units: s] how long one play of the clip lasts.
    float lengthSeconds = 0;
    int channels = 0;
    // [Units: Hz] sample frames per second as decoded.
    int frequency = 0;
};

// Reads a clip's length, channels and rate from the headers of a .wav file (PCM, float, A-law
// or mu-law) or an .ogg file (Vorbis or Opus); nothing is decoded.
std::shared_ptr<AudioClip> LoadAudioClip(const AssetFile& file, std::string& error);

} // namespace lantern
