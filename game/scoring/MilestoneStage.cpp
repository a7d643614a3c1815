/*
 * Runs a milestone celebration as one coroutine that takes over the crease and later gives it
 * back. It lowers BattingScorecard::isReady and raises Celebrating at the start, swaps the batsmen
 * for the celebration figure between timed waits, then undoes each step.
 * ScoreCardManager::FinishBall polls both flags, so the next delivery waits for this routine.
 */
#include "game/scoring/MilestoneStage.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"  // CameraBrain.h reads its active camera inline
#include "game/figures/CharacterStats.h"
#include "game/figures/ShowPlayer.h"
#include "game/data/Team.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/ScoreCardManager.h"

using namespace scoring_ui;

namespace {

engine::CameraBrain* Brain(const ScoreCardManager& m) {
    return m.MainCamera ? m.MainCamera->GetComponent<engine::CameraBrain>() : nullptr;
}

} // namespace

engine::Routine MilestoneStage::Run() {
    const ScoreCardManagerSettings& s = m_.settings;
    // Taken once, before the first wait, so the same card's batsmen are hidden and later shown
    // again.
    engine::Ref<BattingScorecard> card = m_.CurrentCard();
    BattingScorecard::isReady = false;
    if (m_.CelebrateFakeBatsman) {
        if (m_._team) m_.CelebrateFakeBatsman->_t1ID = m_._team->TeamID;
        m_.CelebrateFakeBatsman->UpdateCaptain();
    }
    m_.Celebrating = true;
    if (engine::CameraBrain* brain = Brain(m_)) brain->ignoreTimeScale = true;
    SetShown(m_._Screenfade, true);
    co_await engine::WaitForSeconds(s.celebrationFadeIn);

    auto showBatsmen = [&](bool shown) {
        if (BattingScorecard* c = card.Get()) {
            for (auto* rig : {c->_batsman1.Get(), c->_batsman2.Get()})
                if (rig) rig->gameObject()->SetActive(shown);
        }
    };
    if (m_.CelebrateFakeBatsman) m_.CelebrateFakeBatsman->gameObject()->SetActive(true);
    showBatsmen(false);
    co_await engine::WaitForSeconds(s.celebrationEntrance);
    co_await engine::WaitForSeconds(s.celebrationHold);

    SetShown(m_._Screenfade, false);
    if (engine::CameraBrain* brain = Brain(m_)) brain->ignoreTimeScale = false;
    // A batsman dismissed on the same delivery is still walking in: the crease and the ready flag
    // stay his until he arrives.
    const bool newBatsmanComing = card && card->NextBatsmanRunning();
    if (!newBatsmanComing) BattingScorecard::isReady = true;
    if (m_.CelebrateFakeBatsman) m_.CelebrateFakeBatsman->gameObject()->SetActive(false);
    if (!newBatsmanComing) showBatsmen(true);
    // Cleared last, after the crease is restored, because FinishBall moves on once it sees this
    // false.
    m_.Celebrating = false;
}
