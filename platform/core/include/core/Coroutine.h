#pragma once

// Routines name the coroutine library through `coro`, so one source builds with both standard
// libraries the game meets: the desktop's has <coroutine>, while the browser build's (clang 14's
// libc++) still ships it only as <experimental/coroutine>, with the same types one namespace down.
#if __has_include(<coroutine>)
#include <coroutine>
namespace lantern {
namespace coro = std;
} // namespace lantern
#else
#include <experimental/coroutine>
namespace lantern {
namespace coro = std::experimental;
} // namespace lantern
#endif
