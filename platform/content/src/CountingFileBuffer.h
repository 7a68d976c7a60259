#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

namespace lantern {

// Hands a file to a reader one block at a time and publishes how much of it has been handed
// over, so that another thread can show how far the reading has come.
class CountingFileBuffer : public std::streambuf {
public:
    // [Units: bytes] `size` is the file's length; the published fraction is the part of it handed
    // over, 0 to 1. `source` and `fraction` must outlive the buffer.
    CountingFileBuffer(std::istream& source, uintmax_t size, std::atomic<float>& fraction);

protected:
    int_type underflow() override;

private:
    static constexpr size_t BLOCK_BYTES = 64 * 1024;

    std::istream& source;
    uintmax_t size;
    uintmax_t handed = 0;
    std::atomic<float>& fraction;
    std::vector<char> block;
};

} // namespace lantern
