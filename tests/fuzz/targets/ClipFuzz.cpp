// Animation clip files.
#include "FuzzInput.h"
#include "render/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    std::string error;
    LoadAnimationClip(
        AssetFile{.path = "clips/Fuzz.json", .fullPath = WriteFuzzFile("Fuzz.json", data, size)}, error);
    return 0;
}
