#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class TextMeasurer;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A label. The string is shown exactly as set: no markup is ever parsed, so a player-typed name
// such as "<b>Sam</b>" reads as typed. "\n" starts a new line; with Wrap, words that do not fit
// the width move to the next line (a word longer than the line is broken between characters).
class Text : public Graphic {
public:
    std::string text;
    std::string font;  // font asset name; empty is the default font
    int fontSize = 14; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }

    // The lines shown in a box `width` canvas units wide.
    std::vector<std::string> WrappedLines(float width, const TextMeasurer& measurer) const;
    // Width of the widest unwrapped line and the height of all lines, in canvas units.
    Vec2 PreferredSize(const TextMeasurer& measurer) const;

    static std::vector<std::string> Wrap(const std::string& text, float width, float fontSize,
                                         const TextMeasurer& measurer, bool wrap);
};

} // namespace engine
