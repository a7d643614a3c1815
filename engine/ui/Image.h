#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

// A sprite (by name; empty draws a plain colour) tinted by `color`. A Filled image shows only
// fillAmount of itself: horizontal fills grow from fillOrigin 0 = left (1 = right), vertical from
// 0 = bottom (1 = top), radial sweeps from fillOrigin 0 = bottom, 1 = right, 2 = top, 3 = left,
// clockwise when fillClockwise.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a value that is not a number is refused with an error line.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
