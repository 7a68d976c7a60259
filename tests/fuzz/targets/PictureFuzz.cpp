// Pictures: a PNG's header, or a picture description in JSON (the input's first byte picks).
#include "FuzzInput.h"
#include "interface/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lantern;
    bool description = size > 0 && data[0] == '{';
    std::string error;
    LoadPicture(WriteFuzzFile(description ? "Fuzz.json" : "Fuzz.png", data, size), error);
    return 0;
}
