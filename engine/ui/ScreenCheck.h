#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class UiSystem;

// Looks at what the canvases show right now as a player would: every text must stand out from
// what is drawn behind it and fit its box, every control the player may press must be reachable
// (UiSystem::Reach), clear of the other controls and say what it does with a text or an icon, and
// nothing shown may be painted over by a canvas drawn later, nor two texts drawn on top of each
// other. What lies under a box over the whole screen that catches presses (a modal's backdrop) is
// out of play while it is up: it is neither judged nor counted as covered.
class ScreenCheck {
public:
    struct Settings {
        // What shows through where no canvas draws: the 3D view, taken as a dark field.
        Color behindCanvases{0.16f, 0.3f, 0.14f, 1};
        float minContrast = 4.5f;  // between a text and its effective background
        float fitSlack = 1.0f;     // pixels a text may spill past its box (rounding)
        float overlapArea = 4.0f;  // square pixels two controls may share (touching edges)
        float hidingAlpha = 0.5f;  // a box of a later canvas at least this opaque hides what is under it
        float inkOverlap = 16.0f;  // square pixels two texts' letters may share
        // The colour of a picture at a point (u, v from its top-left, 0 to 1), before the image's
        // tint; empty when the picture is unknown (drawn as a plain box). Without it pictures are
        // taken as plain boxes of their tint.
        std::function<std::optional<Color>(const std::string& sprite, Vec2 uv)> spritePixel;
    };

    struct Finding {
        std::string what;  // the object's path from its canvas
        std::string problem;
    };

    struct Report {
        int texts = 0;
        std::vector<std::string> controls;  // reachable controls, by path
        // Controls under a box that covers the whole screen: not pressable, by design.
        std::vector<std::string> behindModal;
        std::vector<Finding> findings;
        bool ok() const { return findings.empty(); }
    };

    static Report Run(UiSystem& ui, const Settings& settings);
    static Report Run(UiSystem& ui) { return Run(ui, Settings{}); }
    // One block for a screen: its name and size, what was walked, what was found.
    static void Print(std::ostream& out, const std::string& screen, Vec2 size, const Report& report);

    // The contrast ratio of two opaque colours (1 to 21), from their relative luminance.
    static float Contrast(const Color& a, const Color& b);
    // The label colour that reads on an opaque background: white where it reaches the minimum
    // contrast, else a near-black.
    static Color ReadableOn(const Color& background, float minContrast = 4.5f);
};

} // namespace engine
