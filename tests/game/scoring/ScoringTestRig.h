/*
 * Builds the world each scoring test runs in and feeds balls into it. SetUp calls Prepare with
 * five bowlers a side; a test that wants other attacks calls Prepare again, which drops the old
 * fixture and engine and starts over. MakeTeams fills the TeamsData that Prepare shares before the
 * engine and the fixture are made. Bowl and Hand both turn a Delivery into a BallData through
 * ScoringFixture::Record and hand it to the same fixture, and Bowl then runs on to the next ball.
 * Match settings, time scale, store and random seed are process-wide, so Prepare sets them anew
 * each time.
 */
#pragma once
// Shared set-up of the scoring tests: a fresh engine on a virtual clock, a seeded generator, a
// store file of the test's own, two made-up teams whose bowling strength each test chooses, and
// the headless scoring rig on top.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/delivery/HitDistance.h"
#include "game/match/MatchManager.h"
#include "game/data/AppController.h"
#include "game/data/TeamsData.h"
#include "game/scoring/BattingScorecard.h"
#include "game/scoring/BowlingScoreCard.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/scoring/ScoringFixture.h"
#include "game/events/MatchState.h"

using Kind = DeliveryEvents::cricketeventType;
using Delivery = ScoringFixture::Delivery;
using Dismissal = ScoringFixture::Delivery::Dismissal;

// Two teams of eleven: positions 0..(11 - bowlers - 1) bat, the last `bowlers` positions bowl.
inline std::unique_ptr<TeamsData> MakeTeams(int bowlers0 = 5, int bowlers1 = 5) {
    auto data = std::make_unique<TeamsData>();
    for (int t = 0; t < 2; ++t) {
        const int bowlers = t == 0 ? bowlers0 : bowlers1;
        auto team = std::make_unique<Team>();
        auto squad = std::make_unique<CompleteTeamSquad>();
        team->TeamID = t;
        team->_teamName = t == 0 ? "Home Side" : "Away Side";
        team->_teamshortName = t == 0 ? "HOM" : "AWY";
        team->_flag = t == 0 ? "flag_home" : "flag_away";
        for (int i = 0; i < 11; ++i) {
            auto p = std::make_unique<PlayerStats>();
            p->_playerName = std::string(t == 0 ? "H" : "A") + std::to_string(i);
            p->TeamID = t;
            // Ids run from 0 to 10 in both teams, so an id names a player only together with
            // TeamID.
            p->playerId = i;
            // With 5 bowlers the bound is 6: players 0 to 5 bat and 6 to 10 bowl. With 0 bowlers
            // the bound is 11 and nobody bowls.
            p->_playerRole = i >= 11 - bowlers ? PlayerStats::playerRole::Bowler : PlayerStats::playerRole::Batsman;
            if (i == 0) p->isCaptain = true;
            // Team and squad take the player's address while p still owns it, because the move
            // into data->players below leaves p null. The player itself does not move, so data has
            // to outlive whatever uses these addresses.
            team->_players.push_back(p.get());
            squad->_players.push_back(p.get());
            data->players.push_back(std::move(p));
        }
        data->_teams.push_back(team.get());
        data->_squads.push_back(squad.get());
        data->teams.push_back(std::move(team));
        data->squads.push_back(std::move(squad));
    }
    data->_bodycolor = std::vector<engine::Color>(5);
    return data;
}

class ScoringTest : public ::testing::Test {
protected:
    void SetUp() override { Prepare(5, 5); }
    void TearDown() override {
        // The fixture was built on a reference to the engine, so it goes first.
        rig_.reset();
        engine_.reset();
        // The store is let go before its file is deleted.
        engine::KeyValueStore::SetMain(nullptr);
        std::filesystem::remove(storePath_);
        engine::Time::timeScale = 1;
        AppController::ResetToDefaults();
    }

    // Rebuilds everything with the given number of bowlers per team.
    void Prepare(int bowlers0, int bowlers1) {
        rig_.reset();
        engine_.reset();
        AppController::ResetToDefaults();
        MatchState::ResetStatics();
        MatchState::AiRate = 0;
        MatchState::RequiredRate = 0;
        HitDistance::distance = 0;
        engine::Time::timeScale = 1;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have a slash in their names, which the path below would take for a
        // directory.
        for (char& c : name)
            if (c == '/') c = '_';
        storePath_ = std::filesystem::temp_directory_path() / ("korvalen-scoring-" + name + ".db");
        // A run that stopped before TearDown may have left its file behind, and its values would
        // leak into this test.
        std::filesystem::remove(storePath_);
        engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(storePath_));
        TeamsData::SetShared(MakeTeams(bowlers0, bowlers1));
        engine::Random::Seed(1234);
        engine_ = std::make_unique<engine::Engine>();
        rig_ = std::make_unique<ScoringFixture>(*engine_);
    }

    ScoringFixture& rig() { return *rig_; }
    engine::KeyValueStore& store() { return engine::KeyValueStore::Main(); }

    // Delivers and waits for the next ball; returns the outcome.
    ScoringFixture::Outcome Bowl(const Delivery& d) {
        BallData b = ScoringFixture::Record(d);
        rig().Deliver(b);
        return rig().RunUntilNextBall();
    }
    // Delivers without waiting.
    void Hand(const Delivery& d) {
        BallData b = ScoringFixture::Record(d);
        rig().Deliver(b);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ScoringFixture> rig_;
    std::filesystem::path storePath_;
};
