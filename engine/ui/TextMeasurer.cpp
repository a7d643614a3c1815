/*
 * Width grows linearly: a Utf8::Length of 10 at size 20 gives 110 by default.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float FixedAdvanceTextMeasurer::LineWidth(std::string_view line, float fontSize) const {
    return static_cast<float>(Utf8::Length(line)) * advance_ * fontSize;
}

} // namespace engine
