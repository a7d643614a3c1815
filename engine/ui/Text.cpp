/*
 * Breaks a label's string into display lines and measures them through a TextMeasurer. Wrap cuts
 * at newlines first, WrapParagraph fills each line with as many words as fit, and BreakWord splits
 * a word too wide for a line of its own. PreferredSize also goes through Wrap, with wrapping off.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so a character is never cut
// in half: in C3 A9, A9 is a continuation.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Splits a word wider than the line into pieces that fit (at least one character each).
void BreakWord(const std::string& word, float width, float size, const TextMeasurer& m,
               std::vector<std::string>& out, std::string& line) {
    std::string piece;
    size_t i = 0;
    while (i < word.size()) {
        size_t j = i + 1;
        while (j < word.size() && IsContinuation(static_cast<unsigned char>(word[j]))) ++j;
        const std::string ch = word.substr(i, j - i);
        // An empty piece takes its character whatever the width, which guarantees progress when
        // even one character is too wide.
        if (!piece.empty() && m.LineWidth(piece + ch, size) > width) {
            out.push_back(piece);
            piece.clear();
        }
        piece += ch;
        i = j;
    }
    // The tail stays open so the next word can join it: ten characters at four per line push two
    // pieces and leave two characters here.
    line = piece;
}

void WrapParagraph(const std::string& para, float width, float size, const TextMeasurer& m,
                   std::vector<std::string>& out) {
    if (m.LineWidth(para, size) <= width) {
        out.push_back(para);
        return;
    }
    std::string line;
    size_t pos = 0;
    // The bound is inclusive so that a trailing space still yields its final empty word; pos then
    // passes the end and the loop stops.
    while (pos <= para.size()) {
        size_t end = para.find(' ', pos);
        if (end == std::string::npos) end = para.size();
        const std::string word = para.substr(pos, end - pos);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (m.LineWidth(candidate, size) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            if (m.LineWidth(word, size) <= width)
                line = word;
            else
                BreakWord(word, width, size, m, out, line);
        }
        pos = end + 1;
    }
    out.push_back(line);
}

} // namespace

std::vector<std::string> Text::Wrap(const std::string& text, float width, float fontSize,
                                    const TextMeasurer& measurer, bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Runs at least once, so empty text gives one empty line, and "a\n" gives "a" and an empty
    // line.
    while (true) {
        size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrap && width > 0)
            WrapParagraph(para, width, fontSize, measurer, lines);
        else
            lines.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> Text::WrappedLines(float width, const TextMeasurer& measurer) const {
    return Wrap(text, width, float(fontSize), measurer, horizontalOverflow == HorizontalWrapMode::Wrap);
}

Vec2 Text::PreferredSize(const TextMeasurer& measurer) const {
    const auto lines = Wrap(text, 0, float(fontSize), measurer, false);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, measurer.LineWidth(l, float(fontSize)));
    // Each line counts at full spacing, the last included: three lines of height 12 at lineSpacing
    // 1.5 give 54.
    return {w, measurer.LineHeight(float(fontSize)) * lineSpacing * float(lines.size())};
}

} // namespace engine
