#pragma once
// The few widget operations the score displays need, in one place, so the panels can be built on
// any widget set. Every helper accepts an absent widget: optional scene references stay optional.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// A text label.
class UiText : public engine::Component {
public:
    std::string text;
    engine::Color color;
};

// A picture: a sprite by asset name and a tint.
class UiImage : public engine::Component {
public:
    std::string sprite;
    engine::Color color;
};

// Transparency and input of a whole interface group.
class UiGroup : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A pressable control.
class UiButton : public engine::Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    // Presses the control as a touch would: nothing happens while it cannot be pressed.
    void Press() {
        if (interactable && isActiveAndEnabled() && onClick) onClick();
    }
};

namespace scoring_ui {

inline void SetText(const engine::Ref<UiText>& t, std::string_view s) {
    if (UiText* p = t.Get()) {
        if (p->text != s) p->text = std::string(s);
    }
}
inline std::string GetText(const engine::Ref<UiText>& t) { return t ? t->text : std::string(); }
inline void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* p = o.Get()) {
        if (p->activeSelf() != shown) p->SetActive(shown);
    }
}
inline bool IsShown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
inline void SetSprite(const engine::Ref<UiImage>& i, std::string_view sprite) {
    if (UiImage* p = i.Get()) p->sprite = std::string(sprite);
}
inline void SetColor(const engine::Ref<UiImage>& i, const engine::Color& c) {
    if (UiImage* p = i.Get()) p->color = c;
}
inline void SetGroup(const engine::Ref<UiGroup>& g, float alpha, bool interactable, bool blocksRaycasts) {
    if (UiGroup* p = g.Get()) {
        p->alpha = alpha;
        p->interactable = interactable;
        p->blocksRaycasts = blocksRaycasts;
    }
}

} // namespace scoring_ui
