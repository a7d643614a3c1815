#include "game/scoring/ScorePanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/scoring/BallImg.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreBoardManager.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/scoring/bowlerSelectID.h"

namespace {

engine::GameObject* Box(const std::string& name, engine::Transform& parent, bool shown) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    o->SetActive(shown);
    return o;
}

UiText* Label(const std::string& name, engine::Transform& parent) {
    return engine::GameObject::Create(name, &parent)->AddComponent<UiText>();
}

UiImage* Picture(const std::string& name, engine::Transform& parent) {
    return engine::GameObject::Create(name, &parent)->AddComponent<UiImage>();
}

} // namespace

const std::string& ScorePanels::ChipPrefab() {
    static const std::string name = "BallDataImg";
    if (!engine::Prefabs::Has(name)) BallImg::RegisterPrefab(name);
    return name;
}

void ScorePanels::BuildScoreBar(ScoreCardManager& m, engine::Transform& parent) {
    engine::GameObject* bar = engine::GameObject::Create("ScoreBar", &parent);
    engine::Transform& t = bar->transform();
    m.ScoreText = Label("ScoreText", t);
    m.WicketsText = Label("WicketsText", t);
    m.OversText = Label("OversText", t);
    m.TeamName = Label("TeamName", t);
    m.Flag1 = Picture("Flag1", t);
    m._batsman1ScoreText = Label("Batsman1Score", t);
    m._batsman2ScoreText = Label("Batsman2Score", t);
    m.ThisOverText = Label("ThisOverText", t);
    m.ThisOverContainer = engine::GameObject::Create("ThisOver", &t);
    m.BallDataImg = ChipPrefab();

    engine::GameObject* speed = Box("SpeedBox", t, true);
    m._SpeedBox = speed;
    m.BallSpeedText = Label("BallSpeedText", speed->transform());

    engine::GameObject* target = Box("TargetBox", t, false);
    m._targetBox = target;
    m.TargetText = Label("TargetText", target->transform());
    m.Flag2 = Picture("Flag2", target->transform());

    engine::GameObject* boundaries = Box("BoundariesBox", t, false);
    m._BoundariesBox = boundaries;
    m._innings6Text = Label("Sixes", boundaries->transform());
    m._innings4Text = Label("Fours", boundaries->transform());

    engine::GameObject* six = Box("SixDistanceBox", t, false);
    m.SixDistanceBox = six;
    m.SixDistanceText = Label("SixDistanceText", six->transform());

    engine::GameObject* truck = Box("CelebTruck", t, false);
    m.CelebTruck = truck;
    m.TruckScoreTxt = Label("TruckScore", truck->transform());

    m._Screenfade = Box("ScreenFade", t, false);
    m.currentPoints = Label("ChallengePoints", t);
}

void ScorePanels::BuildBattingPanel(BattingScorecard& c, engine::Transform& parent) {
    engine::GameObject* panel = Box("BattingPanel", parent, false);
    engine::Transform& p = panel->transform();
    c._panel = panel;
    c._teamNameText = Label("TeamName", p);
    c._flag = Picture("Flag", p);
    for (int i = 0; i < BattingScorecard::kPlayers; ++i) {
        UiImage* line = Picture("Row" + std::to_string(i + 1), p);
        engine::Transform& row = line->transform();
        c._bgLines.push_back(line);
        c._srText.push_back(Label("No", row));
        c._playerNames.push_back(Label("Name", row));
        c._playerRole.push_back(Picture("Role", row));
        c._statusText.push_back(Label("Status", row));
        c._runsText.push_back(Label("Runs", row));
        c._ballsText.push_back(Label("Balls", row));
        c._4sText.push_back(Label("Fours", row));
        c._6sText.push_back(Label("Sixes", row));
        c._strikeRateText.push_back(Label("StrikeRate", row));
    }
    c._oversText = Label("Overs", p);
    c._totalScoreText = Label("Total", p);
    c._runRateText = Label("RunRate", p);
    c._extrasText = Label("Extras", p);

    // The statistics box is shown over the field, not inside the panel.
    engine::GameObject* box = Box("BattingStatsBox", parent, false);
    engine::Transform& b = box->transform();
    c._battingStatsBox = box;
    c._bstPlayerNameText = Label("Name", b);
    c._bstBatsmanTypeText = Label("Hand", b);
    c._bstBallsText = Label("Balls", b);
    c._bstRunsText = Label("Runs", b);
    c._bst4sText = Label("Fours", b);
    c._bst6sText = Label("Sixes", b);
    c._bstStrikeRateText = Label("StrikeRate", b);
    c._bstFlag = Picture("Logo", b);
    c._outTypeText = Label("HowOut", b);
    engine::GameObject* skip1 = Box("SkipExit", parent, false);
    skip1->AddComponent<UiButton>()->onClick = [&c] { c.SkipBatsmanExit(); };
    engine::GameObject* skip2 = Box("SkipEntry", parent, false);
    skip2->AddComponent<UiButton>()->onClick = [&c] { c.SkipBatsmanEntry(); };
    c.skipBtn1 = skip1;
    c.skipBtn2 = skip2;
}

void ScorePanels::BuildBowlingPanel(BowlingScoreCard& c, engine::Transform& parent) {
    engine::GameObject* panel = Box("BowlingPanel", parent, false);
    engine::Transform& p = panel->transform();
    c._panel = panel;
    c._teamNameText = Label("TeamName", p);
    c._flag = Picture("Flag", p);
    for (int i = 0; i < BowlingScoreCard::kPlayers; ++i) {
        UiImage* line = Picture("Row" + std::to_string(i + 1), p);
        engine::Transform& row = line->transform();
        auto* select = line->gameObject()->AddComponent<bowlerSelectID>();
        line->gameObject()->AddComponent<UiButton>()->onClick = [&c, select] { c.SelectBowler(select); };
        c._bgLines.push_back(line);
        c._srText.push_back(Label("No", row));
        c._playerNames.push_back(Label("Name", row));
        c._playerRole.push_back(Picture("Role", row));
        c._typeText.push_back(Label("Type", row));
        c._oversText.push_back(Label("Overs", row));
        c._runsText.push_back(Label("Runs", row));
        c._wicketsText.push_back(Label("Wickets", row));
        c._economyText.push_back(Label("Economy", row));
    }
    c._bowlerChoice = Box("ChooseBowler", parent, false);
    Label("Prompt", c._bowlerChoice->transform())->text = "CHOOSE BOWLER";
}

void ScorePanels::BuildScoreBoard(ScoreBoardManager& s, engine::Transform& parent) {
    engine::GameObject* screen = engine::GameObject::Create("Screen", &parent);
    engine::Transform& t = screen->transform();
    s._team1Txt = Label("Team1", t);
    s._team2Txt = Label("Team2", t);
    s.FlagT1 = Picture("Flag1", t);
    s.FlagT2 = Picture("Flag2", t);
    s._cpt1Img = Picture("Captain1", t);
    s._cpt2Img = Picture("Captain2", t);
    s._scoreTxt = Label("Score", t);
    s._wicketsTxt = Label("Wickets", t);
    s._oversTxt = Label("Overs", t);
    s._bats1NamTxt = Label("Batsman1", t);
    s._bat1ScoreTxt = Label("Batsman1Score", t);
    s._bats2NamTxt = Label("Batsman2", t);
    s._bat2ScoreTxt = Label("Batsman2Score", t);
}
