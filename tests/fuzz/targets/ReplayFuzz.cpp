// The replay file. The input is read twice: as it is, and with the checksum that makes it
// whole appended, so that the fuzzer reaches the fields behind the checksum. Either way it is
// refused with a reason or read as a replay that encodes back to the same bytes.
#include "harness/Replay.h"

#include <cstdlib>
#include <string>

namespace {

void Check(const std::string& bytes) {
    std::string error;
    std::optional<lantern::Replay> replay = lantern::DecodeReplay(bytes, error);
    if (replay ? lantern::EncodeReplay(*replay) != bytes : error.empty()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    uint64_t checksum = lantern::ReplayChecksum(bytes);
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<char>(checksum >> (8 * i)));
    }
    Check(bytes);
    return 0;
}
