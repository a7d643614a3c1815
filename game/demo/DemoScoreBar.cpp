/*
 * Draws a score bar as a render overlay for as long as the component is enabled. OnEnable prepares
 * the font and flags and registers a callback, the render system then calls Draw with the current
 * screen size, and OnDisable takes the callback away. Sizes are in reference pixels times k, the
 * screen height over 1080, so the layout is worked out anew on every draw and follows a resize.
 */
#include "game/demo/DemoScoreBar.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/data/AssetPaths.h"

#include <algorithm>

using namespace engine;

namespace {
// One font for every score bar: baking the atlas costs a few milliseconds.
std::shared_ptr<Font> SharedFont() {
    // The static is set on the first call and then kept. That goes for a failed load too, so later
    // bars get the same null font without another try.
    static std::shared_ptr<Font> font = Font::Load(AssetPaths::Resolve("fonts/DejaVuSans.ttf").string(), 48.0f);
    return font;
}
} // namespace

void DemoScoreBar::OnEnable() {
    font_ = SharedFont();
    if (!font_) Log::Error("DemoScoreBar: no UI font, the score bar shows without text");
    // Club pennants in the sides' kit colours (our teams are invented; no national flags).
    const glm::vec4 blue{0.1f, 0.25f, 0.75f, 1}, gold{1.0f, 0.8f, 0.1f, 1}, green{0.1f, 0.5f, 0.2f, 1};
    flagA_ = TextureFactory::Flag({blue, gold, blue, gold, blue});
    flagB_ = TextureFactory::Flag({green, gold, green}, false);
    // The callback holds a bare pointer to this component, so it must be removed before the
    // component goes away. The returned id is kept for that.
    overlay_ = Engine::Get().System<RenderSystem>().AddOverlay(
        [this](UiDrawList& list, int w, int h) { Draw(list, w, h); }, 10);
}

void DemoScoreBar::OnDisable() {
    // FindSystem is used with a check because the render system may already be gone, for example
    // during shutdown.
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->RemoveOverlay(overlay_);
    overlay_ = 0;
}

Vec4 DemoScoreBar::Rect(int width, int height) {
    const float k = height / 1080.0f;  // reference pixels → screen pixels
    // The second term keeps 40 reference pixels free on both sides of a narrow screen. At
    // 1920×1080 the box is 40, 940, 1500, 100; at 1280×1080 the width drops to 1200.
    const float w = std::min(1500.0f * k, width - 80.0f * k);
    const float h = 100.0f * k;
    return {40.0f * k, height - 40.0f * k - h, w, h};
}

void DemoScoreBar::Draw(UiDrawList& list, int width, int height) const {
    const float k = height / 1080.0f;
    const Vec4 rect = Rect(width, height);
    // The z and w of the rectangle are its width and height, not a second corner.
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    const float h = y1 - y0;
    const Vec4 panel(0.04f, 0.06f, 0.16f, 0.88f), white(1, 1, 1, 1), gold(1.0f, 0.85f, 0.25f, 1);
    list.AddRect({x0, y0}, {x1 - x0, h}, panel);
    list.AddOutline({x0, y0}, {x1 - x0, h}, 3.0f * k, gold);
    // Team block: colour, flag, name and score.
    const float teamW = 430.0f * k;
    list.AddRect({x0, y0}, {teamW, h}, teamColor);
    const float flagH = h * 0.5f, flagW = flagH * 1.5f;
    list.AddImage({x0 + 18 * k, y0 + (h - flagH) * 0.5f}, {flagW, flagH}, flagA_, white);
    list.AddOutline({x0 + 18 * k, y0 + (h - flagH) * 0.5f}, {flagW, flagH}, 1.5f * k, white);
    // Without a font the panel, the team block and its flag still show; everything after this
    // point is left out, the chips included.
    if (!font_) return;
    const float big = 44.0f * k, small = 28.0f * k;
    const float nameX = x0 + 30 * k + flagW;
    // AddText returns the width it drew, so the score follows the name however long that is.
    const float nameW = list.AddText(*font_, battingTeam, {nameX, y0}, {teamW, h}, big, white);
    list.AddText(*font_, score, {nameX + nameW + 16 * k, y0}, {teamW, h}, big, gold);
    // Overs and the opponents.
    float x = x0 + teamW + 24 * k;
    const float oversW = list.AddText(*font_, overs, {x, y0 + h * 0.06f}, {200 * k, h * 0.55f}, big * 0.9f, white);
    // Centred in the width of the number above it, so the two lines stay aligned as the overs
    // grow.
    list.AddText(*font_, "OVERS", {x, y0 + h * 0.58f}, {oversW, h * 0.35f}, small * 0.8f, {0.7f, 0.75f, 0.9f, 1},
                 TextAlign::Center);
    // The minimum of 90 keeps the names from sliding left when the overs text is short.
    x += std::max(oversW, 90 * k) + 30 * k;
    list.AddText(*font_, batsmen, {x, y0 + h * 0.05f}, {600 * k, h * 0.5f}, small, white);
    list.AddText(*font_, bowler + "  v " + bowlingTeam, {x, y0 + h * 0.5f}, {600 * k, h * 0.45f}, small * 0.9f,
                 {0.75f, 0.8f, 0.95f, 1});
    // This over: one chip per ball, empty rings for the balls to come.
    const float chip = h * 0.42f;
    // The row is laid out from the right edge. At 1080 high a chip is 42 wide and takes 52 with
    // its gap, so six balls start 324 pixels left of the edge. More balls push the row further
    // left.
    float cx = x1 - (chip + 10 * k) * static_cast<float>(thisOver.size()) - 12 * k;
    const float cy = y0 + (h - chip) * 0.5f;
    list.AddImage({cx - flagW - 16 * k, cy - chip * 0.1f}, {flagW * 0.8f, chip * 1.2f * 0.8f}, flagB_, white);
    for (const std::string& ball : thisOver) {
        // An empty string is a ball still to come, whereas "0" is a ball bowled without a run and
        // gets a filled chip.
        if (ball.empty()) {
            list.AddOutline({cx, cy}, {chip, chip}, 2.0f * k, {0.6f, 0.65f, 0.8f, 1});
        } else {
            const Vec4 c = ball == "W" ? Vec4(0.85f, 0.1f, 0.1f, 1) : ball == "4" || ball == "6" ? Vec4(0.1f, 0.6f, 0.25f, 1)
                                                                                                : Vec4(0.92f, 0.92f, 0.95f, 1);
            list.AddRect({cx, cy}, {chip, chip}, c);
            list.AddText(*font_, ball, {cx, cy}, {chip, chip}, chip * 0.8f,
                         ball == "W" || ball == "4" || ball == "6" ? white : Vec4(0.05f, 0.05f, 0.1f, 1), TextAlign::Center);
        }
        cx += chip + 10 * k;
    }
}
