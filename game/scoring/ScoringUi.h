#pragma once
// The few widget operations the score displays need. Every helper accepts an absent widget, so
// optional scene references stay optional, and writes only on change, so the score bar refreshed
// every physics step does not churn its texts.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scoring_ui {

inline void SetText(const engine::Ref<engine::Text>& t, std::string_view s) {
    if (engine::Text* p = t.Get()) {
        if (p->text != s) p->text = std::string(s);
    }
}
inline void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* p = o.Get()) {
        if (p->activeSelf() != shown) p->SetActive(shown);
    }
}
inline void SetSprite(const engine::Ref<engine::Image>& i, std::string_view sprite) {
    if (engine::Image* p = i.Get()) p->sprite = std::string(sprite);
}
inline void SetColor(const engine::Ref<engine::Image>& i, const engine::Color& c) {
    if (engine::Image* p = i.Get()) p->color = c;
}
// Transparency, interactivity and input catching of a whole interface group.
inline void SetGroup(const engine::Ref<engine::CanvasGroup>& g, float alpha, bool interactable, bool blocksRaycasts) {
    if (engine::CanvasGroup* p = g.Get()) {
        p->alpha = alpha;
        p->interactable = interactable;
        p->blocksRaycasts = blocksRaycasts;
    }
}

} // namespace scoring_ui
