/*
 * Gives the matrix that negates Z: engine depth 5 becomes -5.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

glm::mat4 EngineToGlEye() {
    glm::mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    return flip;
}

} // namespace engine
