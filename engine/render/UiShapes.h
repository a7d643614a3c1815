#pragma once

namespace engine {

class Image;

// The shared look of the interface's boxes: a rounded card drawn in nine slices, so a button or
// a card of any size keeps the same corners. The picture is white, tinted by the image's colour.
class UiShapes {
public:
    static constexpr const char* kRounded = "UiRounded";
    // Gives the image the rounded card (its colour unchanged) and registers the picture when the
    // library does not hold it yet.
    static void Round(Image& image);
    // The picture's corner radius in its own pixels (the unscaled margin of the slices).
    static constexpr int kRadius = 22;
};

} // namespace engine
