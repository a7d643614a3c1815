/*
 * Builds the menu's widgets in layers: Rect makes and places the object, Img and Label add a
 * graphic to it, and Btn, TitleLogo and Bar combine those. Decorations laid over a control have
 * raycastTarget off, so presses reach the control beneath. RegisterSprites fills the asset library
 * with generated sprites that are then referred to by name.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/render/AssetLibrary.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/UiShapes.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PressSink.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCheck.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
#include "game/economy/GameIcons.h"
#include "game/figures/TeamBadges.h"
#include "game/menus/MenuBackdrop.h"

using namespace engine;

namespace menu {

const Color kPanel{0.05f, 0.09f, 0.2f, 1}, kButton{0.12f, 0.32f, 0.7f, 1}, kAccent{1.0f, 0.78f, 0.15f, 1},
    kText{1, 1, 1, 1}, kDim{0.72f, 0.77f, 0.88f, 1};
const char* const kTitleFont = "DejaVuSans-Bold";

GameObject* Rect(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto& rt = RectTransform::Of(*g);
    // Both anchors sit on the same point, which makes sizeDelta the widget's real size. With
    // anchors apart it would be added to the stretched size instead.
    rt.SetAnchors(anchor, anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return g;
}

GameObject* Panel(GameObject* parent, const std::string& name, Color background, bool active) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    RectTransform::Of(*g).Stretch();
    g->AddComponent<Image>()->color = background;
    // The backdrop is made here, before the caller can add widgets, so it is the panel's first
    // child. Its zero size is a placeholder that Stretch replaces, and with its raycastTarget off
    // the panel's own image still takes the presses. A translucent panel gets no backdrop, so what
    // lies below shows through.
    if (background.a >= 1.0f) {
        MenuBackdrop::Register();
        Image* backdrop = Img(g, MenuBackdrop::kObject, {0.5f, 0.5f}, {0, 0}, {0, 0}, MenuBackdrop::kTint, MenuBackdrop::kSprite);
        RectTransform::Of(*backdrop->gameObject()).Stretch();
        backdrop->raycastTarget = false;
    }
    g->SetActive(active);
    return g;
}

Image* Img(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
           const std::string& sprite) {
    auto* img = Rect(parent, name, anchor, pos, size)->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
            int fontSize, TextAnchor align, Color color) {
    auto* t = Rect(parent, name, anchor, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* Btn(GameObject* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size,
            std::function<void()> onClick, Color color, int fontSize) {
    Image* img = Img(parent, name, anchor, pos, size, color);
    UiShapes::Round(*img);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->colors.pressedColor = {0.68f, 0.68f, 0.68f, 1};
    img->gameObject()->AddComponent<PressSink>();
    // An empty onClick adds no listener, which lets the caller attach its own to the returned
    // button.
    if (onClick) b->onClick.AddPersistentListener(std::move(onClick));
    if (!label.empty()) {
        // The label is stretched over the button, so it follows a later resize. Its colour is
        // chosen from the button's colour, replacing the default that Label gave it.
        Text* t = Label(img->gameObject(), "Label", label, {0.5f, 0.5f}, {0, 0}, size, fontSize);
        RectTransform::Of(*t->gameObject()).Stretch();
        t->color = ScreenCheck::ReadableOn(color);
    }
    return b;
}

Image* BtnIcon(Button* button, const std::string& sprite) {
    GameObject* g = button->gameObject();
    // Reads sizeDelta as the button's size, which holds for buttons made by Btn but not for one
    // stretched between anchors. For a 400x100 button the side is min(56, 120) = 56 and the inset
    // 22, so the icon's centre is at x = 50 and the label starts at 78. On a 100x100 button the
    // width limit wins and the side is 30.
    const Vec2 size = RectTransform::Of(*g).sizeDelta;
    Text* label = g->GetComponentInChildren<Text>();
    const float side = std::min(size.y * 0.56f, size.x * 0.3f);
    const float inset = size.y * 0.22f;
    Image* icon = Img(g, "Icon", {0, 0.5f}, {inset + side * 0.5f, 0}, {side, side}, label ? label->color : kText, sprite);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    if (label) RectTransform::Of(*label->gameObject()).Stretch({inset + side, 0}, {0, 0});
    return icon;
}

Text* TitleLogo(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int fontSize) {
    Text* t = Label(parent, name, "KORVALEN", anchor, pos, size, fontSize, TextAnchor::MiddleCenter, kAccent);
    t->font = kTitleFont;
    auto* edge = t->gameObject()->AddComponent<Outline>();
    edge->effectColor = {0.02f, 0.03f, 0.1f, 1};
    edge->effectDistance = {4, -4};
    GameIcons::Register();
    // The ball sits before the first letter, as wide as the letters are tall.
    const float ball = fontSize * 0.75f;
    // The text is centred, so half its measured width gives the left edge of the first letter.
    // Without the font, each of the eight letters is taken as 0.75 of the font size. At size 100
    // that makes 600 for the letters and 75 for the ball, whose centre lands at -300 - 60 = -360,
    // leaving a gap of 22.5 before the text.
    const auto face = AssetLibrary::Instance().GetFont(kTitleFont);
    const float letters = face ? face->MeasureWidth(t->text, static_cast<float>(fontSize)) : fontSize * 0.75f * 8;
    Img(t->gameObject(), "Ball", {0.5f, 0.5f}, {-letters * 0.5f - ball * 0.8f, 0}, {ball, ball}, Color::White(),
        GameIcons::kBall)->raycastTarget = false;
    return t;
}

Image* Bar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fill) {
    // The back is a sibling with the same rectangle, made first, and not a parent: moving or
    // hiding the returned bar leaves the back where it is.
    UiShapes::Round(*Img(parent, name + "Back", anchor, pos, size, {0.15f, 0.15f, 0.2f, 1}));
    Image* bar = Img(parent, name, anchor, pos, size, fill);
    bar->type = ImageType::Filled;
    bar->fillMethod = ImageFillMethod::Horizontal;
    bar->raycastTarget = false;
    return bar;
}

void RegisterSprites() {
    auto& lib = AssetLibrary::Instance();
    const TeamsData& data = TeamsData::Shared();
    const glm::vec4 white{1, 1, 1, 1};
    TeamBadges::Register();
    GameIcons::Register();
    MenuBackdrop::Register();
    // The overs choice marks: plain, tinted by the control's colour.
    lib.RegisterSprite("btn_selected", TextureFactory::Solid(white));
    lib.RegisterSprite("btn_unselected", TextureFactory::Gradient(white, {0.75f, 0.75f, 0.8f, 1}));
    // Role icons are registered under the names held in the team data, and a role with an empty
    // name is skipped. Each icon is generated from two colours.
    auto icon = [&](const std::string& name, glm::vec4 a, glm::vec4 b) {
        if (!name.empty()) lib.RegisterSprite(name, TextureFactory::Flag({a, b}, false));
    };
    icon(data._batIcon, {0.9f, 0.7f, 0.3f, 1}, {0.6f, 0.4f, 0.1f, 1});
    icon(data._ballIcon, {0.85f, 0.1f, 0.1f, 1}, {0.95f, 0.95f, 0.95f, 1});
    icon(data._wicketIcon, {0.95f, 0.9f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1});
    icon(data._allrounderIcon, {0.2f, 0.7f, 0.3f, 1}, {0.9f, 0.7f, 0.3f, 1});
}

} // namespace menu
