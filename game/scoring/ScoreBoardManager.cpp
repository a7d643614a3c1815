/*
 * Fills a big screen in two passes: the team labels once in Awake, and the score figures in
 * UpdateUi each time the component is enabled. UpdateUi copies the current innings' card into the
 * public fields first and then writes the texts from them. The total of overs is not taken from
 * the card, so tOvers must be set before the screen is enabled.
 */
#include "game/scoring/ScoreBoardManager.h"

#include <string>

#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/scoring/BattingScorecard.h"
#include "game/events/MatchState.h"

using namespace scoring_ui;

void ScoreBoardManager::Awake() {
    if (!Teams::instance) return;
    if (Team* t1 = Teams::instance->TeamAt(AppController::T1)) {
        SetSprite(FlagT1, t1->_flag);
        SetText(_team1Txt, t1->_teamshortName);
        SetSprite(_cpt1Img, t1->CaptainImg);
    }
    if (Team* t2 = Teams::instance->TeamAt(AppController::T2)) {
        SetSprite(FlagT2, t2->_flag);
        SetText(_team2Txt, t2->_teamshortName);
        SetSprite(_cpt2Img, t2->CaptainImg);
    }
}

void ScoreBoardManager::UpdateUi() {
    // Any inning value other than 1 selects the second card.
    BattingScorecard* card = (MatchState::_inning == 1 ? _battingScoreCard1 : _battingScoreCard2).Get();
    if (!card) return;
    _team = card->_t;
    // Balls bowled in the current over: a count of 10 gives 4, shown after the dot as in "1.4".
    currentBalls = static_cast<float>(static_cast<int>(card->_overballs) % 6);
    overs = static_cast<int32_t>(card->_overs);
    Score = card->_tscore;
    Wickets = card->_wickets;
    // With either position invalid the batsmen's lines keep their old text, while the totals below
    // are still written.
    if (BattingScorecard::ValidPosition(card->_Batsman1ID) && BattingScorecard::ValidPosition(card->_Batsman2ID)) {
        const bool firstOnStrike = card->FirstBatsmanOnStrike();
        SetText(_bats1NamTxt, card->PlayerName(card->_Batsman1ID));
        SetText(_bats2NamTxt, card->PlayerName(card->_Batsman2ID));
        SetText(_bat1ScoreTxt, card->BatsmanFigures(card->_Batsman1ID, firstOnStrike));
        SetText(_bat2ScoreTxt, card->BatsmanFigures(card->_Batsman2ID, !firstOnStrike));
    }
    SetText(_scoreTxt, std::to_string(Score));
    SetText(_wicketsTxt, std::to_string(Wickets));
    SetText(_oversTxt, std::to_string(overs) + "." + std::to_string(static_cast<int>(currentBalls)) + " (" +
                           std::to_string(tOvers) + ")");
}
