// Mixer files: groups, their volumes and the exposed parameters.
#include "FuzzInput.h"
#include "audio/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    std::string error;
    LoadAudioMixer(AssetFile{.path = "audio/Fuzz.json", .fullPath = WriteFuzzFile("Fuzz.json", data, size)},
                   error);
    return 0;
}
