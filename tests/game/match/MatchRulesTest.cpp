// The rules of a played match in the match scene as the game builds it for a player: leg before
// wicket (the player batting without a shot, the computer bowling a full ball at his stumps
// without swing), the computer batsman beaten by a straight ball, and his reading of where the
// bowler aimed.
#include <gtest/gtest.h>

#include "PlayedMatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "game/data/BallData.h"
#include "game/data/PlayerStats.h"
#include "game/figures/CharacterStats.h"
#include "game/delivery/Ball.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
using playedmatch::PlayedMatch;

namespace {

// The player's innings: runs the match until the computer prepares its first delivery to him, and
// gives its bowling controls (none if the player never bats).
BowlingUiManager* WaitForThePlayersInnings(PlayedMatch& m) {
    BowlingUiManager* bowling = nullptr;
    while (Time::realtimeSinceStartup < 2000) {
        bowling = BowlingUiManager::_bowlingUiManager.Get();
        if (MatchState::_1stTeamBat && bowling && bowling->AiIsBusy) return bowling;
        m.runner.Step(1);
    }
    return nullptr;
}

struct LbwCase {
    const char* what;
    bool leftHanded;
    int stepsToLeg;  // the player steps across before the ball (each a quarter of a metre)
    bool lbw, bowled;
};

class LbwInTheMatch : public ::testing::TestWithParam<LbwCase> {};

TEST_P(LbwInTheMatch, AStraightBallOnThePadsIsOutOnlyWhileHeStandsInLine) {
    const LbwCase& c = GetParam();
    {
        PlayedMatch m(3, 1);
        auto& runner = m.runner;

        std::vector<BallData> finished;
        auto token = DeliveryEvents::OnBallFinished.Add([&](BallData& b) { finished.push_back(b); });
        BowlingUiManager* bowling = WaitForThePlayersInnings(m);
        ASSERT_NE(bowling, nullptr) << "the player never batted";
        BatsmanController* striker = BatsmanController::_striker.Get();
        ASSERT_NE(striker, nullptr);
        if (c.leftHanded) {
            auto* stats = striker->gameObject()->GetComponent<CharacterStats>();
            ASSERT_TRUE(stats && stats->_playerStats);
            stats->_playerStats->_batsmantype = PlayerStats::BatsmanType::Left;
            striker->ResetBatsman();  // he takes his guard as the next delivery would place him
        }
        for (int i = 0; i < c.stepsToLeg; ++i) {
            // The leg side is +X for a right-hander (the screen's right), -X for a left-hander.
            if (c.leftHanded) striker->MoveLeft();
            else striker->MoveRight();
            runner.RunFor(0.3);
        }
        // A full length (the marker's x), no swing, on leg stump where his pad is in the normal
        // stance (the marker's z), or on middle and leg when he has stepped away from it.
        const float toLeg = c.stepsToLeg == 0 ? 0.05f : 0.02f;
        const float line = c.leftHanded ? -toLeg : toLeg;
        size_t before = finished.size();
        while (bowling->AiIsBusy) {
            GameObject* aim = bowling->_bowlingAim.Get();
            const Vec3 p = aim->transform().localPosition();
            aim->transform().SetLocalPosition({-0.1f, p.y, line});
            if (Slider* swing = bowling->_swingSS.Get()) swing->SetValue(0);
            runner.Step(1);
        }
        auto offer = &PlayedMatch::OfferOpen;
        runner.RunUntil([&] { return offer() || finished.size() > before; }, 15);
        Ball* ball = Ball::InPlay();
        if (offer()) {
            ASSERT_NE(ball, nullptr);
            const BallData& d = ball->_balldata;
            EXPECT_EQ(d.LegBeforeWicket, c.lbw) << c.what;
            EXPECT_EQ(d.hitByWicket, c.bowled) << c.what;
            EXPECT_FALSE(d.hitbyBat) << c.what;
            RewardAdPanels::Instance->NoThanks();  // the player declines: the dismissal stands
            runner.RunUntil([&] { return finished.size() > before; }, 5);
        }
        ASSERT_GT(finished.size(), before) << c.what;
        const BallData& b = finished[before];
        EXPECT_EQ(b.LegBeforeWicket, c.lbw) << c.what;
        EXPECT_EQ(b.hitByWicket, c.bowled) << c.what;
        if (c.lbw) EXPECT_TRUE(b.hitByPlayer) << c.what;
        DeliveryEvents::OnBallFinished.Remove(token);
    }
}

INSTANTIATE_TEST_SUITE_P(Stances, LbwInTheMatch,
                         ::testing::Values(LbwCase{"normal stance: the pads in front of the stumps", false, 0, true, false},
                                           LbwCase{"two steps to leg: the ball beats him and hits the stumps", false, 2, false, true},
                                           LbwCase{"a left-hander's normal stance", true, 0, true, false},
                                           LbwCase{"a left-hander two steps to leg", true, 2, false, true}),
                         [](const auto& info) {
                             return std::string(info.param.leftHanded ? "LeftHanded" : "RightHanded") +
                                    (info.param.stepsToLeg == 0 ? "Normal" : "SteppedToLeg");
                         });

// The computer batsman, always on time, meets a straight ball he reads right; one that beats
// him (his beaten chance forced to 1 or 0 for the test) goes under his stroke to the stumps.
struct BeatenCase {
    const char* what;
    float chance;
    bool hit, bowled;
};

class ComputerBeaten : public ::testing::TestWithParam<BeatenCase> {};

TEST_P(ComputerBeaten, AStraightBallIsMetUnlessItBeatsHim) {
    const BeatenCase& c = GetParam();
    PlayedMatch m(3, 1);
    auto& runner = m.runner;
    std::vector<BallData> finished;
    auto token = DeliveryEvents::OnBallFinished.Add([&](BallData& b) { finished.push_back(b); });
    BowlingUiManager* bowling = WaitForThePlayersInnings(m);
    ASSERT_NE(bowling, nullptr) << "the player's side never batted";
    PlayedMatch::ComputerPlaysForThePlayer(false);
    BattingUiManager* ui = MatchSceneRig::Current().batting.ui.Get();
    ASSERT_NE(ui, nullptr);
    // His skill comes from the striker's role on the batting card.
    ASSERT_TRUE(BattingUiManager::strikerRoleSource && BattingUiManager::strikerRoleSource().has_value());
    ui->settings.computer.beatenChance = c.chance;
    ui->settings.computer.maxChance = 1;
    // A full ball on middle and off, the side of the stumps the pad does not cover, no swing.
    const size_t before = finished.size();
    while (bowling->AiIsBusy) {
        GameObject* aim = bowling->_bowlingAim.Get();
        const Vec3 p = aim->transform().localPosition();
        aim->transform().SetLocalPosition({-0.1f, p.y, -0.03f});
        if (Slider* swing = bowling->_swingSS.Get()) swing->SetValue(0);
        runner.Step(1);
    }
    runner.RunUntil([&] { return PlayedMatch::OfferOpen() || finished.size() > before; }, 25);
    if (PlayedMatch::OfferOpen()) {
        RewardAdPanels::Instance->NoThanks();
        runner.RunUntil([&] { return finished.size() > before; }, 5);
    }
    ASSERT_GT(finished.size(), before) << c.what;
    EXPECT_EQ(finished[before].hitbyBat, c.hit) << c.what;
    EXPECT_EQ(finished[before].hitByWicket, c.bowled) << c.what;
    EXPECT_EQ(ui->aiBeaten(), !c.hit) << c.what;
    DeliveryEvents::OnBallFinished.Remove(token);
}

INSTANTIATE_TEST_SUITE_P(Readings, ComputerBeaten,
                         ::testing::Values(BeatenCase{"read right: his stroke meets it", 0.0f, true, false},
                                           BeatenCase{"beaten: it goes on to the stumps", 1.0f, false, true}),
                         [](const auto& info) { return std::string(info.param.hit ? "ReadRight" : "Beaten"); });

// The computer batsman's direction comes from how far up the pitch the marker is aimed (its own
// x in the length-and-line frame), not from its line across the pitch.
TEST(ComputerShotDirection, ReadsTheAimMarkersLengthNotItsLine) {
    PlayedMatch m(1, 1);
    GameObject* aim = BowlingUiManager::sBowlingAim.Get();
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(BattingUiManager::bowlingAimXSource);
    struct Aim {
        float length, line;
    };
    for (Aim a : {Aim{-0.35f, 0.0f}, Aim{-0.2f, -0.15f}, Aim{-0.1f, 0.15f}}) {
        const Vec3 p = aim->transform().localPosition();
        aim->transform().SetLocalPosition({a.length, p.y, a.line});
        EXPECT_FLOAT_EQ(BattingUiManager::bowlingAimXSource(), a.length) << a.length << ", " << a.line;
    }
}

} // namespace
