#pragma once

#include "engine/render/gl_api.h"
#include <glm/glm.hpp>

#include <string>

namespace engine {

// A linked vertex + fragment program. The sources carry no #version line: the right one
// for desktop GL 3.3 core or GL ES 3.0 is put in front, and fragment shaders get a default
// float precision (mediump) that a source may raise with its own precision line.
class ShaderProgram {
public:
    ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void set(const char* name, const glm::mat4& m) const;
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec4& v) const;
    void set(const char* name, float f) const;
    void set(const char* name, int i) const;  // also sampler units

private:
    GLuint program_ = 0;
};

}  // namespace engine
