/*
 * Describes one float attribute to GL, for per-vertex or per-instance data.
 */
#include "engine/render/vertex_attribute.h"

namespace engine {

void floatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(location);
    // Captures the buffer bound now; later GL_ARRAY_BUFFER binds don't affect it.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

}  // namespace engine
