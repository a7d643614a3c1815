/*
 * Presents one challenge and copies it into AppController when picked. Stats finds the data by id,
 * Refresh derives the entry's state from the completed count and fills its labels, and
 * SelectChallenge publishes the type, target, prize and overs together.
 */
#include "game/menus/Challenge.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/data/Wording.h"

#include <fmt/format.h>

using namespace engine;

// Returns null for an id outside the list, so callers must test the result. The pointer refers
// into the list itself, not to a copy.
const challengeStats* Challenge::Stats() const {
    const Challenges& list = _challenges ? *_challenges : Challenges::Shared();
    if (id < 0 || id >= static_cast<int>(list._challengeStats.size())) return nullptr;
    return &list._challengeStats[id];
}

std::string Challenge::Describe(const challengeStats& c) {
    // The target's noun and the overs agree with their counts: "Hit 1 Four in 1 over".
    const char* prefix = "Score ";
    const char* one = "Run";
    const char* many = "Runs";
    switch (c._myChallenge) {
        case challengeType::ScoreRuns: break;
        case challengeType::HitBoundaries: prefix = "Hit "; one = "Boundary"; many = "Boundaries"; break;
        case challengeType::HitSixes: prefix = "Hit "; one = "Six"; many = "Sixes"; break;
        case challengeType::HitFours: prefix = "Hit "; one = "Four"; many = "Fours"; break;
        case challengeType::TakeWickets: prefix = "Take "; one = "Wicket"; many = "Wickets"; break;
        // The noun stays Run or Runs, as set above the switch.
        case challengeType::RestrictRuns: prefix = "Restrict Opponents Within "; break;
    }
    return fmt::format("{}{} in {}", prefix, Wording::Count(c._target, one, many), Wording::Count(c.overs, "over", "overs"));
}

void Challenge::Refresh() {
    const int c = Challenges::CompletedCount();
    // Challenges are won in order, so the count alone decides: with 2 completed, ids 0 and 1 are
    // completed, 2 is open and 3 onwards are locked.
    locked = id > c;
    if (_button) _button->interactable = !locked;
    if (xCompleted) xCompleted->SetActive(!locked && id < c);
    if (xLock) xLock->SetActive(locked);
    if (const challengeStats* s = Stats()) {
        if (ChallengeText) ChallengeText->SetText(Describe(*s));
        if (PrizeText) PrizeText->SetText(std::to_string(s->_prize));
    }
    if (TitleText) TitleText->SetText(fmt::format("Challenge {}", id + 1));
}

// Does not look at locked; ChallengeSelection::PickChallenge refreshes and tests it before
// calling.
void Challenge::SelectChallenge() {
    const challengeStats* s = Stats();
    if (!s) {
        Log::Error(fmt::format("Challenge: no challenge {}", id));
        return;
    }
    AppController::challenge = id;
    AppController::_thisChallenge = s->_myChallenge;
    AppController::challengeTarget = s->_target;
    AppController::matchPrize = s->_prize;
    AppController::overs = s->overs;
}
