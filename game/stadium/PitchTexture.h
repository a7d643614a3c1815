#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

// The prepared strip: worn grass-brown with white creases, made in code (deterministic for a
// seed, so screenshots and tests see the same pixels). The image maps a plane of
// `widthMetres` × `lengthMetres` centred on the middle stump line, u across, v along.
class PitchTexture {
public:
    static std::shared_ptr<engine::Texture> Make(float widthMetres, float lengthMetres, float stumpsHalfDistance,
                                                 uint32_t seed = 7);
};
