/*
 * Writes the batting card's figures into its scene texts and switches the interface groups when
 * the full card opens or closes. It reads the owner's records directly and keeps only the figures
 * behind each displayed strike rate. The owner's UpdateUI calls ShowRows, recomputes the totals,
 * then calls ShowTotals, which shows the stored totals without working them out. Open and Close
 * hold and release the game clock under the same owner key.
 */
#include "game/scoring/BattingCardPanel.h"

#include "game/figures/TeamBadges.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/TextFormat.h"
#include "game/scoring/GameClock.h"
#include "game/data/Team.h"
#include "game/scoring/BattingScorecard.h"

using namespace scoring_ui;

namespace {

// A column list shorter than the card simply leaves its missing cells out.
void SetRowText(const std::vector<engine::Ref<engine::Text>>& v, size_t i, const std::string& s) {
    if (i < v.size()) SetText(v[i], s);
}

// Callers check that `balls` is above zero, as it is the divisor; 45 runs off 30 balls give 150.
std::string StrikeRate(int runs, int balls) {
    return engine::TextFormat::F1(static_cast<float>(runs) / static_cast<float>(balls) * 100.0f);
}

} // namespace

// The number of status texts sets the number of rows; a row beyond the records still gets its name
// text but no figures.
void BattingCardPanel::ShowRows() {
    const int32_t striker = c_.StrikerID();
    for (size_t i = 0; i < c_._statusText.size(); ++i) {
        SetRowText(c_._playerNames, i,
                   c_.PlayerName(static_cast<int32_t>(i)) + (static_cast<int32_t>(i) == striker ? " *" : ""));
        if (i >= c_._batsmanstats.size()) continue;
        const BatsmanStats& s = c_._batsmanstats[i];
        SetText(c_._statusText[i], s._status + "  " + s._bowlername);
        SetRowText(c_._runsText, i, std::to_string(s._runs));
        SetRowText(c_._ballsText, i, std::to_string(s._balls));
        SetRowText(c_._4sText, i, std::to_string(s._4s));
        SetRowText(c_._6sText, i, std::to_string(s._6s));
        // Formatting a rate exactly is slow next to the rest of the refresh: only when it changed.
        if (s._balls > 0 && i < c_._strikeRateText.size()) {
            // No real figures are negative, so the -1 pair makes the first comparison differ and
            // the rate gets written once.
            if (rateShown_.size() < c_._strikeRateText.size()) rateShown_.resize(c_._strikeRateText.size(), {-1, -1});
            const std::pair<int, int> figures{s._runs, s._balls};
            if (rateShown_[i] != figures) {
                rateShown_[i] = figures;
                SetText(c_._strikeRateText[i], StrikeRate(s._runs, s._balls));
            }
        }
    }
}

void BattingCardPanel::ShowTotals() {
    const int legal = static_cast<int>(c_._overballs);
    const int completed = static_cast<int>(c_._overs);
    SetText(c_._totalScoreText, "RUNS : " + std::to_string(c_._tscore) + "-" + std::to_string(c_._wickets));
    SetText(c_._oversText, "OVERS : " + std::to_string(completed) + "." + std::to_string(legal % 6));
    SetText(c_._extrasText, "EXTRAS : " + std::to_string(c_.extras));
    float rate = 0;
    // The balls of an unfinished over count as sixths: 27 legal balls read "4.3" in the overs
    // line, but 36 runs are divided by 4.5, giving a rate of 8. Without a run or a legal ball the
    // rate stays 0, which also avoids dividing by zero.
    if (c_._tscore > 0 && c_._overballs > 0) rate = c_._tscore / ((legal % 6) / 6.0f + static_cast<float>(completed));
    SetText(c_._runRateText, "RUN RATE : " + engine::TextFormat::F2(rate));
}

// Without a team or a valid position the box keeps what it showed before.
void BattingCardPanel::ShowStatsBox(int i) {
    const Team* t = c_._t;
    if (!t || !BattingScorecard::ValidPosition(i)) return;
    const BatsmanStats& s = c_._batsmanstats[i];
    SetSprite(c_._bstFlag, t->_logo);
    SetText(c_._bstInitials, TeamBadges::Initials(*t));
    SetText(c_._bstPlayerNameText, c_.PlayerName(i));
    SetText(c_._outTypeText, s._status + "  " + s._bowlername);
    if (i < static_cast<int>(t->_players.size()) && t->_players[i])
        SetText(c_._bstBatsmanTypeText, std::string(ToString(t->_players[i]->_batsmantype)) + " Batsman");
    SetText(c_._bstRunsText, std::to_string(s._runs));
    SetText(c_._bstBallsText, std::to_string(s._balls));
    SetText(c_._bst4sText, std::to_string(s._4s));
    SetText(c_._bst6sText, std::to_string(s._6s));
    // A batsman yet to face a ball has no strike rate: never the last man's left on the card.
    SetText(c_._bstStrikeRateText, s._balls > 0 ? StrikeRate(s._runs, s._balls) : "");
}

void BattingCardPanel::Open() {
    GameClock::Hold(kScorecardClockOwner);
    // Passing a group's own current flag back leaves that flag unchanged. Here the score bar keeps
    // `interactable` and stops blocking raycasts, while the batting and bowling groups below do
    // the reverse.
    SetGroup(c_._scManager, 0, c_._scManager ? c_._scManager->interactable : true, false);
    SetShown(c_._panel, true);
    SetGroup(c_._battingUi, 0, false, c_._battingUi ? c_._battingUi->blocksRaycasts : true);
    SetGroup(c_._bowlUi, 0, false, c_._bowlUi ? c_._bowlUi->blocksRaycasts : true);
}

void BattingCardPanel::Close() {
    // The score bar comes back through the bowling card's close, which the panel's control leads
    // through; the clock is released here too, so this close alone never leaves the game frozen.
    GameClock::Release(kScorecardClockOwner);
    SetGroup(c_._battingUi, 1, true, c_._battingUi ? c_._battingUi->blocksRaycasts : true);
    SetGroup(c_._bowlUi, 1, true, c_._bowlUi ? c_._bowlUi->blocksRaycasts : true);
    SetShown(c_._panel, false);
}
