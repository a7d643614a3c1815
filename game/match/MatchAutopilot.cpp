/*
 * Moves the match through its boxes without a person: it finds what is waiting for input and, once
 * that has been up for reactionSeconds, calls the method that moves on. Update tests the boxes in
 * a fixed order and stops at the first one that is up, so an earlier test wins over a later one.
 * Due holds the single timer they share, keyed by the address of the thing waited on.
 */
#include "game/match/MatchAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/delivery/BowlingUiManager.h"
#include "game/match/MatchManager.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"

namespace {
bool Up(engine::GameObject* g) { return g && g->activeInHierarchy(); }
}  // namespace

// Starts a wait when the box differs from the last one asked about, and returns true once the wait
// is over. With reactionSeconds at 1, a box first seen at 10.0 is answered in the first frame from
// 11.0 on.
bool MatchAutopilot::Due(const void* box) {
    const double now = engine::Time::realtimeSinceStartup;
    if (seen_ != box) {
        seen_ = box;
        seenAt_ = now;
        return false;
    }
    if (now - seenAt_ < reactionSeconds) return false;
    // Cleared so that a box still up after its answer gets a fresh wait before the next one.
    seen_ = nullptr;
    return true;
}

void MatchAutopilot::Update() {
    MatchManager* f = flow;
    if (!f || finished) return;
    if (Up(f->MatchEndBox)) {
        finished = true;
        return;
    }
    if (Up(f->_StartMatchSummaryBox)) {
        if (Due(f->_StartMatchSummaryBox)) f->StartMatch();
        return;
    }
    if (Up(f->_TossBox) && !Up(f->_tossbox2)) {
        if (Due(f->_TossBox)) f->ChoseSide(engine::Random::Range(0, 2));
        return;
    }
    if (Up(f->_tossbox2)) {
        if (Due(f->_tossbox2)) {
            const bool bat = Up(f->_batBtn), bowl = Up(f->_bowlBtn);
            if (bat && bowl) {
                if (engine::Random::Range(0, 2) == 0) f->ChooseBatting();
                else f->ChooseBowling();
            } else if (bat) {
                f->ChooseBatting();
            } else if (bowl) {
                f->ChooseBowling();
            }
        }
        return;
    }
    if (Up(f->_introSkipBtn)) {
        if (Due(f->_introSkipBtn)) f->SkipIntro();
        return;
    }
    if (Up(f->TeamShowSkipBtn)) {
        if (Due(f->TeamShowSkipBtn)) f->SkipBatsManShow();
        return;
    }
    for (BattingScorecard* card : {f->_battingScoreCard1, f->_battingScoreCard2}) {
        if (card && card->showing) {
            if (Due(card)) {
                card->ClosePanel();
                // The bowling card of the same innings closes along with the batting card; left
                // showing, it would need a wait of its own in the loop below.
                BowlingScoreCard* bowl = card == f->_battingScoreCard1 ? f->_bowlingScoreCard1 : f->_bowlingScoreCard2;
                if (bowl) bowl->ClosePanel();
            }
            return;
        }
    }
    for (BowlingScoreCard* card : {f->_bowlingScoreCard1, f->_bowlingScoreCard2}) {
        if (card && card->showing) {
            if (Due(card)) card->ClosePanel();
            return;
        }
    }
    // The player's bowling: press bowl once the control is up (the computer bowls its own).
    if (BowlingUiManager* ui = BowlingUiManager::_bowlingUiManager.Get();
        pressesBowl && ui && !ui->BowlingAi && ui->_BowlBtn && Up(ui->_BowlBtn->gameObject())) {
        if (Due(ui)) ui->BowlBtn();
        return;
    }
    if (Up(f->InningSummaryBox)) {
        if (Due(f->InningSummaryBox)) {
            f->StartSecondInnings();
            f->TurnOnUiAlphaColor();
        }
    }
}
