/*
 * Builds a linked GL program from two shader bodies and owns it through its GL name. Build puts
 * the version prologue ahead of both bodies, compiles them in turn, links them and only then
 * replaces the current program. Building, looking up uniforms and destroying a built program need
 * a current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fmt/format.h>
#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum type, const std::string& src, std::string_view name) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length is 0 when there is no log; the extra zeroed byte keeps log.data() a valid
        // empty string then.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error(fmt::format("Shader '{}' ({}) does not compile: {}", name,
                               type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string GlProgram::Prologue(bool es) {
    if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

bool GlProgram::ContextIsEs() {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v && std::strstr(v, "OpenGL ES") != nullptr;
}

bool GlProgram::Build(std::string_view name, std::string_view vs, std::string_view fs, bool es) {
    const std::string pro = Prologue(es);
    GLuint v = Compile(GL_VERTEX_SHADER, pro + std::string(vs), name);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, pro + std::string(fs), name) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(fmt::format("Shader '{}' does not link: {}", name, log));
        glDeleteProgram(p);
        return false;
    }
    // A failed rebuild returns earlier and keeps the old program. After a successful one, uniform
    // locations must be looked up again.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

// Gives -1 for a name that is not an active uniform, which glUniform calls ignore.
GLint GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

} // namespace engine
