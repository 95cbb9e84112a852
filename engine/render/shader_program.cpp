/*
 * Compiles a vertex and a fragment source, links them into one program and uploads uniform values
 * to it. Every step needs a current GL context, the destructor included. A compile or link failure
 * throws std::runtime_error carrying the driver's log, so a constructed object holds a linked
 * program. The setters write to whichever program is in use, so use() has to come before them.
 */
#include "engine/render/shader_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace engine {
namespace {

std::string versionLine() {
    // Null without a current context, which then falls to the desktop line.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = version && std::string(version).find("OpenGL ES") != std::string::npos;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint compile(GLenum type, const std::string& source) {
    // GL ES wants a float precision in fragment shaders; desktop GL reads the line and ignores it.
    // A shader that needs more states its own precision after this one.
    const std::string full = versionLine() + (type == GL_FRAGMENT_SHADER ? "precision mediump float;\n" : "") + source;
    const char* text = full.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Holds at most 2047 characters of the log; GL cuts off the rest and ends it with a null.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader must be
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::set(const char* name, const glm::mat4& m) const {
    // No transpose, as glm stores matrices by column just as GL expects.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
// A name the linked program lacks, or that the linker dropped as unused, gives location -1, and GL
// silently ignores the write.
void ShaderProgram::set(const char* name, const glm::vec3& v) const { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* name, const glm::vec4& v) const { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* name, const glm::vec2& v) const { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* name, float f) const { glUniform1f(uniform(name), f); }
void ShaderProgram::set(const char* name, int i) const { glUniform1i(uniform(name), i); }

}  // namespace engine
