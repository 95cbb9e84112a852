#pragma once

// The GL entry points. On the desktop libepoxy resolves them for either context (3.3 core or
// ES 3.0); in the browser WebGL 2 is OpenGL ES 3.0 itself and its header declares them.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
