/*
 * Makes and frees the three GL objects, with the context current both times.
 */
#include "engine/render/vertex_arrays.h"

namespace engine {

VertexArrays::VertexArrays() {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glGenBuffers(1, &indices);
    // The vertex array records this binding, so it must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

VertexArrays::~VertexArrays() {
    glDeleteBuffers(1, &indices);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &vao);
}

}  // namespace engine
