#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/BowlingUiManager.h"
#include "game/match/AppController.h"
#include "game/match/TeamsData.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/CricsheetWriter.h"
#include "game/replay/InningsRecorder.h"
#include "game/replay/ReplayDriver.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoringFixture.h"

namespace {

using Delivery = ScoringFixture::Delivery;
using Dismissal = Delivery::Dismissal;

// Deliveries as the field produces them, drawn with weights.
const Delivery kKinds[] = {
    {},                                   // dot off the bat
    {.offBat = false},                    // left alone
    {.runsRun = 1},
    {.runsRun = 1},
    {.runsRun = 2},
    {.runsRun = 3},
    {.boundary = 4},
    {.boundary = 6},
    {.runsRun = 1, .offBat = false},      // a leg-bye
    {.boundary = 4, .offBat = false},     // four byes
    {.offBat = false, .wide = true},
    {.runsRun = 1, .offBat = false, .wide = true},
    {.boundary = 4, .offBat = false, .wide = true},
    {.noBall = true},
    {.runsRun = 2, .noBall = true},
    {.boundary = 6, .noBall = true},
    {.offBat = false, .dismissal = Dismissal::Bowled},
    {.dismissal = Dismissal::Caught},
    {.offBat = false, .dismissal = Dismissal::Lbw},
    {.dismissal = Dismissal::RunOut},
    {.runsRun = 1, .dismissal = Dismissal::RunOut},
    {.offBat = false, .wide = true, .dismissal = Dismissal::RunOut},
    {.offBat = false, .noBall = true, .dismissal = Dismissal::Bowled},  // not out off a no-ball
};

struct CardFigures {
    int runs = 0, wickets = 0, legal = 0, extras = 0;
    std::map<std::string, std::vector<std::string>> batters;  // name -> figures
    std::map<std::string, std::vector<int>> bowlers;
};

CardFigures Read(const Team& batting, const Team& fielding, BattingScorecard& bat, const BowlingScoreCard& bowl) {
    bat.UpdateUI();
    CardFigures f{bat._tscore, bat._wickets, static_cast<int>(bat._overballs), bat.extras, {}, {}};
    for (int i = 0; i < 11; ++i) {
        const BatsmanStats& b = bat._batsmanstats[i];
        if (!b._status.empty())
            f.batters[batting._players[i]->_playerName] = {b._status, b._bowlername, std::to_string(b._runs),
                                                           std::to_string(b._balls), std::to_string(b._4s),
                                                           std::to_string(b._6s)};
        const BowlerStats& w = bowl._bowlerstats[i];
        if (w._balls > 0 || w._runs > 0) f.bowlers[fielding._players[i]->_playerName] = {w._balls, w._runs, w._wickets};
    }
    return f;
}

CardFigures FromReport(const InningsReport& in) {
    CardFigures f{in.runs, in.wickets, in.legalBalls, in.extras, {}, {}};
    for (const auto& b : in.batting)
        f.batters[b.name] = {b.status, b.bowler, std::to_string(b.runs), std::to_string(b.balls),
                             std::to_string(b.fours), std::to_string(b.sixes)};
    for (const auto& b : in.bowling)
        if (b.balls > 0 || b.runs > 0) f.bowlers[b.name] = {b.balls, b.runs, b.wickets};
    return f;
}

} // namespace

// Plays a 5-over match with the game's own rules choosing strike and bowlers, writes what the
// scoring engine scored as Cricsheet JSON, replays that file and expects the very same cards.
TEST(Export, ReplayingAnExportedMatchReproducesItsScorecards) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    AppController::ResetToDefaults();
    std::vector<CardFigures> original;
    std::string text;
    for (uint32_t seed : {3u, 11u}) {
        original.clear();
        {
            engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
            TeamsData::SetShared(TeamsData::Fallback());
            engine::Engine engine;
            engine::Random::Seed(seed);
            ScoringFixture rig(engine);
            InningsRecorder recorder(&rig.scoring());
            for (int inning = 1; inning <= 2; ++inning) {
                const int bat = inning == 1 ? 0 : 1;
                rig.StartInnings(inning, bat, 1 - bat, 5);
                for (int guard = 0; guard < 200; ++guard) {
                    BallData b = ScoringFixture::Record(kKinds[engine::Random::Range(0, std::size(kKinds))]);
                    BowlingUiManager::OnThrowBall.Raise();
                    rig.Deliver(b);
                    const auto outcome = rig.RunUntilNextBall();
                    ASSERT_NE(outcome, ScoringFixture::Outcome::Stalled);
                    if (outcome == ScoringFixture::Outcome::InningsOver) break;
                }
                const TeamsData& t = TeamsData::Shared();
                original.push_back(Read(*t._teams[bat], *t._teams[1 - bat], rig.batting(inning), rig.bowling(inning)));
            }
            text = CricsheetWriter::ToText(recorder.ToMatch(5));
            // Enough happened to be worth comparing: a full or all-out first innings and a chase.
            EXPECT_TRUE(original[0].legal == 30 || original[0].wickets == 10);
            EXPECT_GT(original[1].legal, 0);
            EXPECT_GE(original[0].batters.size() + original[1].batters.size(), 6u);
        }
        std::string error;
        auto parsed = CricsheetReader::Parse(text, "export", error);
        ASSERT_TRUE(parsed) << error;
        ReplayReport replay = ReplayDriver::Run(*parsed);
        ASSERT_EQ(replay.innings.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " innings " + std::to_string(i + 1));
            const CardFigures again = FromReport(replay.innings[i]);
            EXPECT_EQ(again.runs, original[i].runs);
            EXPECT_EQ(again.wickets, original[i].wickets);
            EXPECT_EQ(again.legal, original[i].legal);
            EXPECT_EQ(again.extras, original[i].extras);
            EXPECT_EQ(again.batters, original[i].batters);
            EXPECT_EQ(again.bowlers, original[i].bowlers);
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    engine::Log::SetConsoleEnabled(true);
    TeamsData::ResetShared();
    engine::KeyValueStore::SetMain(nullptr);
}
