/*
 * Handles a pick from the list: it checks the index, has the entry refresh its lock state, moves
 * the highlight and lets the entry publish its match settings. Start picks entry 0 through the
 * same path, so a selection exists before any press.
 */
#include "game/menus/ChallengeSelection.h"

#include "engine/core/Log.h"
#include "game/data/AppController.h"

#include <fmt/format.h>

using namespace engine;

void ChallengeSelection::PickChallenge(int id) {
    if (id < 0 || id >= static_cast<int>(challengBtns.size()) || !challengBtns[id]) {
        Log::Error(fmt::format("ChallengeSelection: no challenge {}", id));
        return;
    }
    Challenge& c = *challengBtns[id];
    // The entry reads the store itself before it decides; a locked challenge is never selected.
    c.Refresh();
    // Leaving before the highlights change keeps the previous pick lit and selected.
    if (c.locked) {
        Log::Error(fmt::format("ChallengeSelection: challenge {} is locked", id + 1));
        return;
    }
    for (auto& b : challengBtns)
        if (b && b->Highlight) b->Highlight->SetActive(false);
    if (c.Highlight) c.Highlight->SetActive(true);
    AppController::challenge = id;
    Log::Info(fmt::format("challenge {}", id));
    c.SelectChallenge();
    if (_detailText)
        if (const challengeStats* s = c.Stats()) _detailText->SetText(Challenge::Describe(*s));
    if (_nextBtn) _nextBtn->SetActive(true);
}
