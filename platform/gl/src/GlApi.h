#pragma once

// The GL functions the renderer calls. The desktop loads OpenGL 3.3 core through libepoxy; the
// browser has WebGL 2, which is OpenGL ES 3.0, linked directly. The renderer uses only what both
// have, so one source draws on either.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
