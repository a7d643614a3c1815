#include "engine/ui/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Hardly visible at all: not read, so not judged.
constexpr float kInvisible = 0.02f;

float Channel(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Color& c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

Color Over(const Color& below, const Color& above) {
    const float a = std::clamp(above.a, 0.0f, 1.0f);
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a, 1};
}

std::string Hex(const Color& c) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
}

std::string Box(const UiRect& r) { return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", r.x, r.y, r.width, r.height); }

// The object's names from its root canvas down, so two "Label"s read apart.
std::string PathOf(const GameObject* g) {
    std::string path;
    for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
        if (UiGeometry::IsRootCanvas(*t->gameObject())) break;
    }
    return path;
}

bool IsUnder(const GameObject* g, const GameObject* ancestor) {
    for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The part of a drawn image that is filled in (all of it unless it is a partly filled bar).
UiRect PaintedRect(const UiDrawItem& item) {
    UiRect r = item.screenRect;
    if (item.imageType != ImageType::Filled || item.fillAmount >= 1) return r;
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.fillMethod == ImageFillMethod::Horizontal) {
        if (item.fillOrigin == 1) r.x += r.width * (1 - f);
        r.width *= f;
    } else if (item.fillMethod == ImageFillMethod::Vertical) {
        if (item.fillOrigin == 1) r.y += r.height * (1 - f);
        r.height *= f;
    } else {
        r.width = r.height = 0;  // a partial sweep covers no point for sure
    }
    return r;
}

// Where a screen point falls on an image, turned or not: u along its bottom edge, v down from its
// top edge (the picture's own axes); empty when the point is off the image.
std::optional<Vec2> ImageUv(const UiDrawItem& item, Vec2 p) {
    const Vec2 o = item.corners[0], across = item.corners[3] - o, up = item.corners[1] - o;
    const float det = across.x * up.y - across.y * up.x;
    if (std::abs(det) < 1e-6f) return std::nullopt;
    const Vec2 d = p - o;
    const float u = (d.x * up.y - d.y * up.x) / det, v = (across.x * d.y - across.y * d.x) / det;
    constexpr float e = 1e-4f;
    if (u < -e || u > 1 + e || v < -e || v > 1 + e) return std::nullopt;
    return Vec2{std::clamp(u, 0.0f, 1.0f), std::clamp(1 - v, 0.0f, 1.0f)};
}

// What an image paints at a screen point: its tint times its picture's pixel there, or nothing
// where it paints nothing (off it, outside a partial fill, a transparent part of its picture).
std::optional<Color> PaintAt(const UiDrawItem& item, Vec2 p, const ScreenCheck::Settings& s) {
    if (item.kind != UiDrawItem::Kind::Image) return std::nullopt;
    const std::optional<Vec2> uv = ImageUv(item, p);
    if (!uv) return std::nullopt;
    if (item.imageType == ImageType::Filled && item.fillAmount < 1 && !PaintedRect(item).Contains(p)) return std::nullopt;
    Color c = item.color;
    if (!item.sprite.empty() && s.spritePixel)
        if (const std::optional<Color> px = s.spritePixel(item.sprite, *uv)) c = {c.r * px->r, c.g * px->g, c.b * px->b, c.a * px->a};
    if (c.a < kInvisible) return std::nullopt;
    return c;
}

// The screen box a text's letters take: each line's measured width placed by the alignment,
// the lines' glyph heights stacked as the renderer stacks them.
UiRect InkRect(const UiDrawItem& item, const TextMeasurer& m) {
    const UiRect& box = item.screenRect;
    const int a = static_cast<int>(item.alignment), row = a / 3, col = a % 3;
    float widest = 0;
    for (const std::string& line : item.lines) widest = std::max(widest, m.LineWidth(line, item.fontSize));
    const float lineH = item.lineHeight > 0 ? item.lineHeight : item.fontSize * 1.15f;
    const float block = lineH * float(item.lines.size());
    float top = box.y + box.height;  // y up
    if (row == 1) top -= (box.height - block) * 0.5f;
    if (row == 2) top -= box.height - block;
    // Letters fill about three quarters of a line's height, centred in it.
    const float glyph = item.fontSize * 0.75f, pad = (lineH - glyph) * 0.5f;
    float x = box.x;
    if (col == 1) x += (box.width - widest) * 0.5f;
    if (col == 2) x += box.width - widest;
    return {x, top - block + pad, widest, block - 2 * pad};
}

float SharedArea(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

void CheckText(const std::vector<UiDrawItem>& items, size_t k, const UiSystem& ui, const ScreenCheck::Settings& s,
               ScreenCheck::Report& report) {
    const UiDrawItem& item = items[k];
    ++report.texts;
    const std::string who = PathOf(item.graphic->gameObject());
    const Vec2 at = item.screenRect.center();
    Color back = s.behindCanvases;
    for (size_t j = 0; j < k; ++j)
        if (const std::optional<Color> paint = PaintAt(items[j], at, s)) back = Over(back, *paint);
    const Color ink = Over(back, item.color);
    float ratio = ScreenCheck::Contrast(ink, back);
    if (item.outline && item.outlineColor.a >= 0.5f) ratio = std::max(ratio, ScreenCheck::Contrast(ink, Over(back, item.outlineColor)));
    if (ratio < s.minContrast)
        report.findings.push_back({who, fmt::format("contrast {:.2f}:1, text {} on {} (\"{}\")", ratio, Hex(ink), Hex(back),
                                                    item.text.substr(0, 40))});

    // Fit, in pixels: each line's advance within the width, the lines' ink within the height.
    const auto* text = dynamic_cast<const Text*>(item.graphic);
    if (!text || std::abs(item.rotationDegrees) > 0.5f || item.lines.empty()) return;
    const TextMeasurer& m = ui.textMeasurer();
    const UiRect& box = item.screenRect;
    for (const std::string& line : item.lines) {
        const float w = m.LineWidth(line, item.fontSize);
        if (w > box.width + s.fitSlack) {
            report.findings.push_back({who, fmt::format("\"{}\" is {:.0f} px wide in a box {:.0f} px wide", line, w, box.width)});
            break;
        }
    }
    const float inkHeight = float(item.lines.size() - 1) * item.lineHeight + item.fontSize;
    if (inkHeight > box.height + s.fitSlack)
        report.findings.push_back({who, fmt::format("{} line(s) need {:.0f} px in a box {:.0f} px high (\"{}\")", item.lines.size(),
                                                    inkHeight, box.height, item.text.substr(0, 40))});
    const float unitsWide = text->fontSize > 0 ? box.width * float(text->fontSize) / item.fontSize : box.width;
    const size_t all = text->WrappedLines(unitsWide, m).size();
    if (all > item.lines.size())
        report.findings.push_back({who, fmt::format("{} of {} lines cut off (\"{}\")", all - item.lines.size(), all,
                                                    item.text.substr(0, 40))});
}

} // namespace

float ScreenCheck::Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color ScreenCheck::ReadableOn(const Color& background, float minContrast) {
    const Color white = Color::White(), dark{0.08f, 0.08f, 0.1f, 1};
    return Contrast(white, background) >= minContrast || Contrast(white, background) >= Contrast(dark, background) ? white : dark;
}

ScreenCheck::Report ScreenCheck::Run(UiSystem& ui, const Settings& s) {
    Report report;
    const std::vector<UiDrawItem> items = ui.BuildDrawList();
    const Vec2 screen = ui.screenSize();
    const UiRect whole{0, 0, screen.x, screen.y};

    // The boxes that cover the whole screen and catch presses (a menu's panel, a modal's backdrop,
    // a paused match's dimmer): what comes before such a box and is not inside it is out of play
    // while it is up, by design, not covered by mistake.
    std::vector<std::pair<size_t, const GameObject*>> covers;
    std::map<const GameObject*, size_t> nodeOf;
    const std::vector<UiSystem::Node>& nodes = ui.Nodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        const UiSystem::Node& n = nodes[k];
        nodeOf.emplace(n.object, k);
        if (!n.blocksRaycasts || !n.frame.ScreenBounds().ContainsRect(whole, 1.0f)) continue;
        for (const Graphic* g : n.object->GetComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled()) {
                covers.emplace_back(k, n.object);
                break;
            }
    }
    auto outOfPlay = [&](const GameObject* g) {
        const auto at = nodeOf.find(g);
        if (at == nodeOf.end()) return false;
        return std::any_of(covers.begin(), covers.end(), [&](const auto& cover) {
            return cover.first > at->second && !IsUnder(g, cover.second);
        });
    };

    std::vector<bool> judged(items.size());
    for (size_t k = 0; k < items.size(); ++k)
        judged[k] = items[k].color.a >= kInvisible && !outOfPlay(items[k].graphic->gameObject());
    std::vector<std::pair<size_t, UiRect>> inks;  // the judged texts' letters
    for (size_t k = 0; k < items.size(); ++k) {
        if (!judged[k]) continue;
        const UiDrawItem& item = items[k];
        if (item.kind == UiDrawItem::Kind::Text) {
            CheckText(items, k, ui, s, report);
            if (!item.lines.empty() && std::abs(item.rotationDegrees) <= 0.5f) inks.emplace_back(k, InkRect(item, ui.textMeasurer()));
        }
        // Something shown that a canvas drawn later paints over (a bar under the score bar):
        // a box over the whole screen covers play on purpose and is not counted, nor is such a
        // box (a backdrop) itself painted over.
        if (item.screenRect.ContainsRect(whole, 1.0f)) continue;
        const Vec2 at = item.screenRect.center();
        for (size_t j = k + 1; j < items.size(); ++j) {
            const UiDrawItem& over = items[j];
            if (over.kind != UiDrawItem::Kind::Image || over.sortingOrder <= item.sortingOrder) continue;
            if (over.screenRect.ContainsRect(whole, 1.0f)) continue;
            const std::optional<Color> paint = PaintAt(over, at, s);
            if (!paint || paint->a < s.hidingAlpha) continue;
            report.findings.push_back({PathOf(item.graphic->gameObject()),
                                       "drawn over by " + PathOf(over.graphic->gameObject()) + " of a later canvas"});
            break;
        }
    }
    // Two texts whose letters land on each other read as neither (unless a box drawn between
    // them hides the first: a notice over a title).
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const UiRect &ra = inks[i].second, &rb = inks[j].second;
            const float shared = SharedArea(ra, rb);
            if (shared <= s.inkOverlap) continue;
            const Vec2 mid{(std::max(ra.x, rb.x) + std::min(ra.x + ra.width, rb.x + rb.width)) * 0.5f,
                           (std::max(ra.y, rb.y) + std::min(ra.y + ra.height, rb.y + rb.height)) * 0.5f};
            bool hidden = false;
            for (size_t k = inks[i].first + 1; k < inks[j].first && !hidden; ++k) {
                const std::optional<Color> paint = PaintAt(items[k], mid, s);
                hidden = paint && paint->a >= s.hidingAlpha;
            }
            if (hidden) continue;
            const UiDrawItem &a = items[inks[i].first], &b = items[inks[j].first];
            report.findings.push_back({PathOf(b.graphic->gameObject()),
                                       fmt::format("\"{}\" is drawn on \"{}\" ({}, {:.0f} square px)", b.text.substr(0, 30),
                                                   a.text.substr(0, 30), PathOf(a.graphic->gameObject()), shared)});
        }

    // The controls a player could press now, in draw order.
    struct Candidate {
        const Selectable* control;
        float alpha;
        int order;
    };
    std::vector<Candidate> controls;
    for (const UiSystem::Node& n : nodes)
        for (const Selectable* c : n.object->GetComponents<Selectable>())
            if (c->IsInteractable()) controls.push_back({c, n.alpha, n.sortingOrder});
    std::vector<std::pair<const Selectable*, UiRect>> reachable;
    for (const Candidate& cand : controls) {
        const Selectable* c = cand.control;
        const std::string who = PathOf(c->gameObject());
        if (outOfPlay(c->gameObject())) {
            report.behindModal.push_back(who);
            continue;
        }
        const UiSystem::ControlReach r = ui.Reach(*c);
        const UiRect box = UiGeometry::FrameOf(*c->gameObject(), screen).ScreenBounds();
        if (!r.onScreen) {
            report.findings.push_back({who, "outside the screen (" + Box(box) + ")"});
            continue;
        }
        if (!r.reached) {
            report.findings.push_back({who, r.coveredBy ? "covered by " + PathOf(r.coveredBy) + " (" + Box(box) + ")"
                                                        : "catches no press (" + Box(box) + ")"});
            continue;
        }
        if (cand.alpha < kInvisible) {
            report.findings.push_back({who, "invisible (faded out) but still pressable"});
            continue;
        }
        report.controls.push_back(who);
        reachable.emplace_back(c, box);
        // A box of a later canvas over part of the control: the press still arrives where the box
        // lets it through, but the player sees the control half hidden.
        for (const UiDrawItem& over : items) {
            if (over.kind != UiDrawItem::Kind::Image || over.sortingOrder <= cand.order || over.color.a < s.hidingAlpha ||
                over.screenRect.ContainsRect(whole, 1.0f))
                continue;
            const UiRect o = PaintedRect(over);
            const float w = std::min(o.x + o.width, box.x + box.width) - std::max(o.x, box.x);
            const float h = std::min(o.y + o.height, box.y + box.height) - std::max(o.y, box.y);
            if (w > 0 && h > 0 && w * h > s.overlapArea) {
                report.findings.push_back({who, "partly hidden by " + PathOf(over.graphic->gameObject()) +
                                                    fmt::format(" ({:.0f}x{:.0f} px)", w, h)});
                break;
            }
        }
        bool labelled = false;
        for (const UiDrawItem& item : items) {
            if (item.color.a < kInvisible || !IsUnder(item.graphic->gameObject(), c->gameObject())) continue;
            if (item.kind == UiDrawItem::Kind::Text ? !item.text.empty() : !item.sprite.empty()) labelled = true;
        }
        if (!labelled) report.findings.push_back({who, "has neither a text nor an icon"});
    }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const auto& [a, ra] = reachable[i];
            const auto& [b, rb] = reachable[j];
            if (IsUnder(a->gameObject(), b->gameObject()) || IsUnder(b->gameObject(), a->gameObject())) continue;
            const float w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
            const float h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
            if (w > 0 && h > 0 && w * h > s.overlapArea)
                report.findings.push_back({PathOf(a->gameObject()), "overlaps " + PathOf(b->gameObject()) +
                                                                        fmt::format(" by {:.0f}x{:.0f} px", w, h)});
        }
    return report;
}

void ScreenCheck::Print(std::ostream& out, const std::string& screen, Vec2 size, const Report& r) {
    out << fmt::format("screen {} at {:.0f}x{:.0f}: {} texts, {} controls", screen, size.x, size.y, r.texts, r.controls.size());
    std::string list;
    for (const auto& c : r.controls) list += (list.empty() ? "" : ", ") + c;
    if (!list.empty()) out << " (" << list << ")";
    if (!r.behindModal.empty()) out << fmt::format(", {} behind a box over the whole screen", r.behindModal.size());
    out << (r.ok() ? ": nothing found\n" : fmt::format(": {} found\n", r.findings.size()));
    for (const auto& f : r.findings) out << "  " << f.what << ": " << f.problem << "\n";
}

} // namespace engine
