#pragma once
#include "engine/render/gl/GlHeaders.h"

#include <string>
#include <string_view>

namespace engine {

// A linked shader program. The sources are written in the common subset of GLSL ES 3.00 and
// GLSL 3.30 core; only the version prologue differs, chosen from the running context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message and returns false.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool es);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const;

    // "#version 300 es" with precision lines on GL ES and WebGL2, "#version 330 core" on desktop.
    static std::string Prologue(bool es);
    // True when the current context is OpenGL ES (or WebGL).
    static bool ContextIsEs();

private:
    GLuint id_ = 0;
};

} // namespace engine
