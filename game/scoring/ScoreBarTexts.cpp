/*
 * Turns plain figures into the strings, sprites and chips of the score bar, writing through the
 * ScoreCardManager's scene references and keeping no state of its own. ScoreCardManager calls the
 * totals, batsmen and target writers on every physics step, while chips are added per delivery and
 * cleared when the over changes. The challenge line is the exception to figures being handed in:
 * it reads the boundary counters from the persistent store and the totals from the first innings'
 * card.
 */
#include "game/scoring/ScoreBarTexts.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFormat.h"
#include "game/data/AppController.h"
#include "game/data/Team.h"
#include "game/scoring/BallImg.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/ScoreCardManager.h"

using namespace scoring_ui;

void ScoreBarTexts::ShowTotals(int score, int wickets, int overs, int balls, int tOvers) {
    SetText(m_.ScoreText, std::to_string(score));
    SetText(m_.WicketsText, std::to_string(wickets));
    SetText(m_.OversText,
            std::to_string(overs) + "." + std::to_string(balls) + " (" + std::to_string(tOvers) + ")");
}

void ScoreBarTexts::ShowBatsmen(const BattingScorecard& card) {
    // Positions index the card's records, so both are checked before either line is written; with
    // one invalid, both lines keep their previous text.
    if (!BattingScorecard::ValidPosition(card._Batsman1ID) || !BattingScorecard::ValidPosition(card._Batsman2ID))
        return;
    // One flag serves both lines: the second batsman gets its negation, so exactly one of the two
    // is marked as on strike.
    const bool firstOnStrike = card.FirstBatsmanOnStrike();
    SetText(m_._batsman1ScoreText,
            card.PlayerName(card._Batsman1ID) + " :  " + card.BatsmanFigures(card._Batsman1ID, firstOnStrike));
    SetText(m_._batsman2ScoreText,
            card.PlayerName(card._Batsman2ID) + " :  " + card.BatsmanFigures(card._Batsman2ID, !firstOnStrike));
}

void ScoreBarTexts::ShowTarget(int need, int ballsLeft) {
    SetText(m_.TargetText, "Need " + std::to_string(need) + " Runs on " + std::to_string(ballsLeft) + " Balls");
}

void ScoreBarTexts::ShowSpeed(float kmph) { SetText(m_.BallSpeedText, engine::TextFormat::Truncated(kmph) + " KM/H"); }

void ScoreBarTexts::ShowInningsStart(const Team* team, bool chasing) {
    // Cleared before the team check, so the old text goes even when there is no team to show.
    SetText(m_.ThisOverText, "");
    if (!team) return;
    SetSprite(m_.Flag1, team->_flag);
    SetText(m_.TeamName, team->_teamName);
    if (chasing) {
        SetSprite(m_.Flag2, team->_flag);
        SetShown(m_._targetBox, true);
    }
}

void ScoreBarTexts::AddChip(BallData& ball) {
    if (!m_.ThisOverContainer) return;
    engine::GameObject* chip = engine::Instantiate(m_.BallDataImg, m_.transform().position());
    if (!chip) return;
    // The new chip joins the strip before the children are listed below, so it is counted and
    // placed together with the earlier ones.
    engine::Transform& strip = m_.ThisOverContainer->transform();
    chip->transform().SetParent(&strip, true);
    chip->transform().SetLocalScale(engine::Vec3(1));
    // Chips line up left to right in delivery order, all shrunk alike once an over with wides and
    // no-balls would run past the strip. Placed here rather than by a layout group, which would
    // re-measure the strip every frame for nothing.
    const auto chips = strip.children();
    const float stripWidth = engine::RectTransform::Of(*m_.ThisOverContainer.Get()).rect().width;
    float chipWidth = 0;
    // sizeDelta is the unscaled width, so the shrinking applied on earlier deliveries does not
    // feed into this one. A chip without a RectTransform leaves the width at 0.
    if (auto* rt = chip->GetComponent<engine::RectTransform>()) chipWidth = rt->sizeDelta.x;
    const float spacing = m_.settings.chipSpacing;
    // The list holds at least the chip just added, so the unsigned size() - 1 cannot wrap. With
    // chips 40 wide, spacing 10 and a strip of 300, six chips need 290 and keep scale 1; seven
    // need 340 and get 300 / 340, about 0.88.
    const float full = float(chips.size()) * chipWidth + float(chips.size() - 1) * spacing;
    const float scale = full > stripWidth && full > 0 ? stripWidth / full : 1.0f;
    for (size_t k = 0; k < chips.size(); ++k) {
        auto* rt = chips[k]->gameObject()->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // Anchor and pivot both sit at the left middle, so the x offset below runs from the
        // strip's left edge to the chip's left edge. The spacing shrinks with the chips: in the
        // example of seven, the last starts near 265 and ends at 300.
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {float(k) * (chipWidth + spacing) * scale, 0};
        chips[k]->SetLocalScale(engine::Vec3(scale, scale, 1));
    }
    if (BallImg* img = chip->GetComponent<BallImg>()) img->UpdateUI(ball);
}

void ScoreBarTexts::ClearChips() {
    if (!m_.ThisOverContainer) return;
    for (engine::Transform* chip : m_.ThisOverContainer->transform().children()) engine::Destroy(chip->gameObject());
}

void ScoreBarTexts::ShowChallengeProgress() {
    if (!m_.currentPoints) return;
    auto& store = engine::KeyValueStore::Main();
    // ScoreCardManager::ResetInnings sets both counters to 0, so they cover the current innings
    // only.
    const int fours = store.GetInt("thisInning4", 0);
    const int sixes = store.GetInt("thisInning6", 0);
    const int total = m_._battingScoreCard1 ? m_._battingScoreCard1->_tscore : 0;
    const int wickets = m_._battingScoreCard1 ? m_._battingScoreCard1->_wickets : 0;
    const auto& points = m_.currentPoints;
    switch (AppController::_thisChallenge) {
    case challengeType::ScoreRuns: SetText(points, "You Have Scored " + std::to_string(total) + " Runs"); break;
    case challengeType::HitBoundaries:
        SetText(points, "You Have Hit " + std::to_string(fours + sixes) + " Boundaries");
        break;
    case challengeType::HitSixes: SetText(points, "You Have Hit " + std::to_string(sixes) + " Sixes"); break;
    case challengeType::HitFours: SetText(points, "You Have Hit " + std::to_string(fours) + " Fours"); break;
    case challengeType::TakeWickets: SetText(points, "You Have Taken " + std::to_string(wickets) + " Wickets"); break;
    case challengeType::RestrictRuns: SetText(points, "They Have Scored " + std::to_string(total) + " Runs"); break;
    }
}
