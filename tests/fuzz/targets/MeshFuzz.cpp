// Mesh files.
#include "FuzzInput.h"
#include "render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    std::string error;
    LoadMesh(AssetFile{.path = "meshes/Fuzz.json", .fullPath = WriteFuzzFile("Fuzz.json", data, size)},
             error);
    return 0;
}
