#include "CountingFileBuffer.h"

#include <algorithm>

namespace lantern {

CountingFileBuffer::CountingFileBuffer(std::istream& source, uintmax_t size, std::atomic<float>& fraction)
    : source(source), size(size), fraction(fraction), block(BLOCK_BYTES) {}

CountingFileBuffer::int_type CountingFileBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    source.read(block.data(), static_cast<std::streamsize>(block.size()));
    std::streamsize got = source.gcount();
    if (got <= 0) {
        fraction.store(1.0f);
        return traits_type::eof();
    }
    setg(block.data(), block.data(), block.data() + got);
    handed += static_cast<uintmax_t>(got);
    // A file that grew while it was read still ends at 1.
    fraction.store(size > 0 ? std::min(1.0f, static_cast<float>(handed) / static_cast<float>(size)) : 1.0f);
    return traits_type::to_int_type(*gptr());
}

} // namespace lantern
