#pragma once

#include <cstring>
#include <type_traits>

namespace lantern {

// The bytes of `from` read as a To of the same size, as std::bit_cast does; the browser build's
// standard library does not have std::bit_cast yet.
template <class To, class From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace lantern
