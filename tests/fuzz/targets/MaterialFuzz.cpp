// Material files.
#include "FuzzInput.h"
#include "render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    std::string error;
    LoadMaterial(AssetFile{.path = "materials/Fuzz.json", .fullPath = WriteFuzzFile("Fuzz.json", data, size)},
                 error);
    return 0;
}
