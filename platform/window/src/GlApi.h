#pragma once

// The GL functions the window calls to read its pixels back. The desktop loads OpenGL 3.3 core
// through libepoxy; the browser has WebGL 2, which is OpenGL ES 3.0, linked directly. Only calls
// that both have are used.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
