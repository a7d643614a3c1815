#include "engine/ui/ScreenCheck.h"

#include <algorithm>
#include <cmath>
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

void CheckText(const std::vector<UiDrawItem>& items, size_t k, const UiSystem& ui, const ScreenCheck::Settings& s,
               ScreenCheck::Report& report) {
    const UiDrawItem& item = items[k];
    if (item.color.a < kInvisible) return;
    ++report.texts;
    const std::string who = PathOf(item.graphic->gameObject());
    const Vec2 at = item.screenRect.center();
    Color back = s.behindCanvases;
    for (size_t j = 0; j < k; ++j)
        if (items[j].kind == UiDrawItem::Kind::Image && PaintedRect(items[j]).Contains(at)) back = Over(back, items[j].color);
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
    const Vec2 screenSize = ui.screenSize();
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].kind == UiDrawItem::Kind::Text) CheckText(items, k, ui, s, report);
        // Something shown that a canvas drawn later paints over (a bar under the score bar):
        // a box over the whole screen covers play on purpose and is not counted.
        const UiDrawItem& item = items[k];
        if (item.color.a < kInvisible) continue;
        const Vec2 at = item.screenRect.center();
        for (size_t j = k + 1; j < items.size(); ++j) {
            const UiDrawItem& over = items[j];
            if (over.kind != UiDrawItem::Kind::Image || over.sortingOrder <= item.sortingOrder || over.color.a < s.hidingAlpha)
                continue;
            if (over.screenRect.ContainsRect({0, 0, screenSize.x, screenSize.y}, 1.0f) || !PaintedRect(over).Contains(at)) continue;
            report.findings.push_back({PathOf(item.graphic->gameObject()),
                                       "drawn over by " + PathOf(over.graphic->gameObject()) + " of a later canvas"});
            break;
        }
    }

    // The controls a player could press now, in draw order, and the boxes that cover the whole
    // screen and catch presses (a menu's panel, a paused match's dimmer): what lies under such a
    // box is out of play by design, not covered by mistake.
    const Vec2 screen = ui.screenSize();
    const UiRect whole{0, 0, screen.x, screen.y};
    struct Candidate {
        const Selectable* control;
        size_t node;
        float alpha;
        int order;
    };
    std::vector<Candidate> controls;
    std::vector<std::pair<size_t, const GameObject*>> covers;
    const std::vector<UiSystem::Node>& nodes = ui.Nodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        const UiSystem::Node& n = nodes[k];
        for (const Selectable* c : n.object->GetComponents<Selectable>())
            if (c->IsInteractable()) controls.push_back({c, k, n.alpha, n.sortingOrder});
        if (!n.blocksRaycasts || !n.frame.ScreenBounds().ContainsRect(whole, 1.0f)) continue;
        for (const Graphic* g : n.object->GetComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled()) {
                covers.emplace_back(k, n.object);
                break;
            }
    }
    std::vector<std::pair<const Selectable*, UiRect>> reachable;
    for (const Candidate& cand : controls) {
        const Selectable* c = cand.control;
        const std::string who = PathOf(c->gameObject());
        const bool underCover = std::any_of(covers.begin(), covers.end(), [&](const auto& cover) {
            return cover.first > cand.node && !IsUnder(c->gameObject(), cover.second);
        });
        if (underCover) {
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
