// Sound headers: a WAV file, or an Ogg one when the input starts as Ogg pages do.
#include "FuzzInput.h"
#include "audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    bool ogg = size >= 4 && AsText(data, 4) == "OggS";
    std::string name = ogg ? "Fuzz.ogg" : "Fuzz.wav";
    std::string error;
    LoadAudioClip(AssetFile{.path = "sounds/" + name, .fullPath = WriteFuzzFile(name, data, size)}, error);
    return 0;
}
