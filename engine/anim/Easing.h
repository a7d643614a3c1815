#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

// Maps linear progress t in [0, 1] to eased progress; every ease maps 0 to 0 and 1 to 1 (back and
// elastic overshoot in between). t is clamped first.
float ApplyEase(Ease ease, float t);

} // namespace engine
