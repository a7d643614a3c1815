/*
 * Applies a choice of overs: it marks the chosen button, unmarks the others and stores the number
 * in AppController::overs. An id outside overTiers is logged and changes nothing.
 */
#include "game/menus/SelectOvers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/Text.h"
#include "game/data/AppController.h"

void SelectOvers::PickOvers(int id) {
    if (id < 0 || id >= static_cast<int>(overTiers.size())) {
        engine::Log::Error("SelectOvers: no overs choice " + std::to_string(id));
        return;
    }
    // Runs over the buttons' own count, which need not match the number of tiers; empty slots are
    // skipped.
    for (size_t i = 0; i < overBtns.size(); ++i) {
        if (!overBtns[i]) continue;
        const bool sel = static_cast<int>(i) == id;
        overBtns[i]->sprite = sel ? _selSprite : _unselSprite;
        overBtns[i]->color = sel ? selectedTint : unselectedTint;
        // The caption keeps reading on whichever tint the button has.
        for (engine::Text* caption : overBtns[i]->gameObject()->GetComponentsInChildren<engine::Text>())
            caption->color = engine::ScreenCheck::ReadableOn(overBtns[i]->color);
    }
    // A positive forcedOvers replaces the tier's number but not the highlight: with 5 forced,
    // every valid id stores 5 while its own button lights up.
    AppController::overs = forcedOvers > 0 ? forcedOvers : overTiers[id];
}
