/*
 * Draws one day's tile: Start writes its fixed texts, and UpdateInfo compares its id with the day
 * on offer to pick a look.
 */
#include "game/economy/DailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
} // namespace

void DailyReward::Start() {
    if (engine::Text* t = dayText.Get()) t->text = std::to_string(id + 1);
    if (engine::Text* t = rewardText.Get()) t->text = "+" + std::to_string(rewardCount);
}

// With a = 2, tiles 0 and 1 show the tick, tile 2 the hint or the coming mark, and later tiles the
// lock. With a = 7 the whole ladder is ticked.
void DailyReward::UpdateInfo(int a, bool claimableNow) {
    engine::Outline* o = outline.Get();
    if (o) {
        o->effectColor = engine::Color::White();
        o->effectDistance = {-2, -2};
    }
    if (id == a) {
        if (o) {
            o->effectColor = engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
            o->effectDistance = {-3, -3};
        }
        Show(xlock, false);
        Show(hint, claimableNow);
        Show(coming, !claimableNow);
        Show(tickmark, false);
    } else if (id < a) {
        Show(xlock, false);
        Show(hint, false);
        Show(coming, false);
        Show(tickmark, true);
    } else {
        Show(xlock, true);
        Show(hint, false);
        Show(coming, false);
        Show(tickmark, false);
    }
}
