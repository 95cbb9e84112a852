#pragma once

#include "engine/render/gl_api.h"

namespace engine {

// A vertex array object with its vertex and index buffers, made together and freed together.
// Construction leaves all three bound, ready for glBufferData and floatAttribute calls.
struct VertexArrays {
    GLuint vao = 0, vertices = 0, indices = 0;

    VertexArrays();
    ~VertexArrays();
    VertexArrays(const VertexArrays&) = delete;
    VertexArrays& operator=(const VertexArrays&) = delete;
};

}  // namespace engine
