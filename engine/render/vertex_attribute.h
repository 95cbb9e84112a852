#pragma once

#include "engine/render/gl_api.h"

#include <cstddef>

namespace engine {

// Feeds attribute `location` of the bound vertex array from `components` floats at `offset` in
// each `stride`-byte record of the bound GL_ARRAY_BUFFER; a `divisor` of 1 steps once per instance.
void floatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset, GLuint divisor = 0);

}  // namespace engine
