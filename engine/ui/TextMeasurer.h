#pragma once
#include <memory>
#include <string_view>

namespace engine {

// Measures text for layout and wrapping. The default is a fixed-advance approximation so headless
// runs lay out text without a font; the renderer installs one backed by the real font
// (UiSystem::SetTextMeasurer). Sizes are in the caller's units (canvas units for the UI).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of one line (no line breaks inside).
    virtual float LineWidth(std::string_view line, float fontSize) const = 0;
    // Distance between baselines at lineSpacing 1.
    virtual float LineHeight(float fontSize) const = 0;
};

// Every glyph advances `advance` x the font size; lines are `lineHeight` x the size apart.
class FixedAdvanceTextMeasurer : public TextMeasurer {
public:
    explicit FixedAdvanceTextMeasurer(float advance = 0.55f, float lineHeight = 1.2f)
        : advance_(advance), lineHeight_(lineHeight) {}
    float LineWidth(std::string_view line, float fontSize) const override;
    float LineHeight(float fontSize) const override { return lineHeight_ * fontSize; }

private:
    float advance_;
    float lineHeight_;
};

} // namespace engine
