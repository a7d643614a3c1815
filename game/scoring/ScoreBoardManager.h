#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/scoring/ScoringUi.h"

class BattingScorecard;
class Team;

// A stadium's big-screen scoreboard, put on screen by the boundary show. It shows the score as it
// stood when it was shown and is not refreshed while visible.
class ScoreBoardManager : public engine::Component {
public:
    engine::Ref<engine::Text> _team1Txt, _team2Txt;
    engine::Ref<engine::Image> FlagT1, FlagT2, _cpt1Img, _cpt2Img;
    engine::Ref<engine::Text> _scoreTxt, _wicketsTxt, _oversTxt;
    engine::Ref<engine::Text> _bats1NamTxt, _bat1ScoreTxt, _bats2NamTxt, _bat2ScoreTxt;
    engine::Ref<engine::Text> _boundaryTxt;  // the boundary show's headline ("SIX!  87 METRES")
    engine::Ref<BattingScorecard> _battingScoreCard1, _battingScoreCard2;
    int32_t Score = 0;
    int32_t Wickets = 0;
    int32_t overs = 0;
    float currentBalls = 0;
    // Overs per innings as shown; the boundary show writes it before putting the screen up.
    int32_t tOvers = 0;
    Team* _team = nullptr;

    // Team labels are filled once, when the screen is created.
    void Awake() override;
    // Every time the screen is shown it takes the current score.
    void OnEnable() override { UpdateUi(); }

    void UpdateUi();
};
