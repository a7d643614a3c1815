// The shows that follow a delivery have the picture to themselves: in a played match, the player
// bowling with his controls and the computer playing his shots, nothing of the bowling controls
// and no carry label is drawn over the boundary show, the umpire's close-up or a replay, and the
// controls are back for the next delivery the player bowls.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PlayedMatch.h"
#include "game/events/DeliveryEvents.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchPresentation.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/InstantReplay.h"
#include "game/scoring/ScoreCardManager.h"

using namespace engine;
using playedmatch::Listening;
using playedmatch::PlayedMatch;

namespace {

bool Up(const GameObject* g) { return g && g->activeInHierarchy(); }

TEST(ShowsOverPlay, NoBowlingControlNorCarryLabelOverTheShowsAndTheControlsComeBack) {
    PlayedMatch m(2, 5, 0, true);
    auto& runner = m.runner;
    ScoreCardManager* scoring = MatchSceneRig::Current().scoring.scoring.Get();
    BowlingUiManager* bowling = BowlingUiManager::_bowlingUiManager.Get();
    auto* pilot = m.flow()->gameObject()->GetComponent<MatchAutopilot>();
    ASSERT_TRUE(scoring && bowling && pilot && HitDistance::sceneBox);
    const std::vector<std::pair<const char*, GameObject*>> drawn{
        {"speed bar", bowling->_speedBarBox.Get()},
        {"bowl button", bowling->_BowlBtn ? bowling->_BowlBtn->gameObject() : nullptr},
        {"aim stick", bowling->_bowlJoystick.Get()},
        {"swing slider", bowling->SwingBallBtn.Get()},
        {"side button", bowling->_OTWtoggleBtn ? bowling->_OTWtoggleBtn->gameObject() : nullptr},
        {"side button", bowling->_RTWtoggleBtn ? bowling->_RTWtoggleBtn->gameObject() : nullptr},
        {"field presets", bowling->_fieldingBtns.Get()},
        {"carry label", HitDistance::sceneBox.Get()},
    };
    for (const auto& [what, g] : drawn) ASSERT_NE(g, nullptr) << what;

    struct Show {
        const char* name;
        std::function<bool()> up;
        bool on = false;
        int whileBowling = 0;   // shows seen while the player bowled
        int afterSix = 0;       // ... and after a six
    };
    CameraManager* cameras = CameraManager::instance.Get();
    InstantReplay* replay = MatchPresentation::Current().replay.Get();
    ASSERT_TRUE(cameras && replay);
    Show shows[] = {
        {"boundary show", [&] { return scoring->dancing; }},
        {"umpire's close-up", [&] { return cameras->ActiveRequests(CameraManager::Shot::UmpireCloseUp) > 0; }},
        {"replay", [&] { return replay->Playing(); }},
    };
    bool six = false;
    Listening sixes(DeliveryEvents::OnHitEvent, [&](DeliveryEvents::cricketeventType k, float) {
        if (k == DeliveryEvents::cricketeventType::Six) six = true;
    });
    Listening nextBall(DeliveryEvents::OnNewBall, [&] { six = false; });
    auto enough = [&] {
        for (const Show& s : shows)
            if (s.whileBowling < 2 || s.afterSix < 1) return false;
        return true;
    };
    std::set<std::string> overShows;
    int backForNext = 0;
    bool awaitingNext = false;
    while ((!enough() || backForNext < 1) && !pilot->finished && Time::time < 3000) {
        if (MatchState::_1stTeamBat) PlayedMatch::ComputerPlaysForThePlayer(false);
        runner.Step(1);
        const bool bowls = !MatchState::_1stTeamBat;
        bool anyOn = false;
        for (Show& s : shows) {
            const bool on = s.up();
            if (on && !s.on) {
                s.whileBowling += bowls;
                s.afterSix += six;
            }
            if (on)
                for (const auto& [what, g] : drawn)
                    if (Up(g)) overShows.insert(std::string(what) + " over the " + s.name);
            if (!on && s.on) awaitingNext = bowls;
            s.on = on;
            anyOn = anyOn || on;
        }
        // The next delivery the player can bowl has its bar again.
        if (awaitingNext && bowls && !anyOn && Up(bowling->_BowlBtn->gameObject()) && !bowling->preparing()) {
            awaitingNext = false;
            EXPECT_TRUE(Up(bowling->_speedBarBox.Get())) << "the speed bar did not come back for the next delivery";
            ++backForNext;
        }
    }
    for (const Show& s : shows) {
        EXPECT_GE(s.whileBowling, 2) << s.name << ": too few while the player bowled";
        EXPECT_GE(s.afterSix, 1) << s.name << ": none after a six";
    }
    EXPECT_GE(backForNext, 1);
    EXPECT_EQ(overShows, std::set<std::string>{});
}

}  // namespace
