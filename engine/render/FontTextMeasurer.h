#pragma once
#include "engine/render/Font.h"
#include "engine/ui/TextMeasurer.h"

#include <memory>

namespace engine {

// Text metrics from the real UI font, so the UI wraps and lays out text exactly as it is drawn.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(std::shared_ptr<Font> font) : font_(std::move(font)) {}
    float LineWidth(std::string_view line, float fontSize) const override { return font_->MeasureWidth(line, fontSize); }
    float LineHeight(float fontSize) const override { return font_->LineHeight(fontSize); }

private:
    std::shared_ptr<Font> font_;
};

} // namespace engine
