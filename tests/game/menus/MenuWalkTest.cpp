// Walks through the real scenes by pointer presses alone, one walk per mode, from the splash to
// the match scene and back to the menu.
#include "ModesFixture.h"

#include "game/data/Team.h"
#include "game/data/Teams.h"

TEST_F(ModesTest, QuickPlayFromSplashToMatchWithTheChosenSettingsAndBack) {
    int interstitials = 0, stakeTaken = 0;
    ModeHooks::Current().showInterstitial = [&] { ++interstitials; };
    ModeHooks::Current().subtractCoins = [&](int c) { stakeTaken += c; return true; };
    BootToMenu();
    EXPECT_EQ(TextOf("TitleText"), "Korvalen");
    EXPECT_FALSE(Shown("BackBtn"));
    Tap("PlayBtn");
    EXPECT_EQ(TextOf("TitleText"), "Select Mode");
    Tap("QuickPlayBtn");
    EXPECT_EQ(TextOf("TitleText"), "Select Team");
    Tap("NextT1");  // team 1 is the opponent, so the player's team steps over it to 2
    EXPECT_EQ(TextOf("TeamName1"), Teams::instance->_teams[2]->_teamName);
    Tap("PrevT2");  // the opponent steps down from 1 to 0
    Tap("TeamNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE SQUAD");
    EXPECT_EQ(TextOf("SquadTeamName"), Teams::instance->_teams[2]->_teamName);
    EXPECT_EQ(store().GetInt("lastSelectedTeam", -1), 2);
    Tap("SquadNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "SELECT OVERS");
    Tap("Overs2");
    Tap("OversNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE STADIUM");
    Tap("Pitch2");
    AppController::betAmount = 250;  // the stake panel belongs to the coin store's screens
    Tap("StadiumNextBtn");
    EXPECT_TRUE(Shown("LoadingPanel"));
    ASSERT_TRUE(PlayedAndBack()) << "the match never returned to the menu";
    EXPECT_EQ(MatchStandIn::seen.loads, 1);
    EXPECT_EQ(MatchStandIn::seen.T1, 2);
    EXPECT_EQ(MatchStandIn::seen.T2, 0);
    EXPECT_EQ(MatchStandIn::seen.mode, AppController::kQuickPlay);
    EXPECT_EQ(MatchStandIn::seen.overs, 10);
    EXPECT_EQ(MatchStandIn::seen.stadium, 0);
    EXPECT_EQ(MatchStandIn::seen.pitch, 2);
    EXPECT_EQ(stakeTaken, 250);
    EXPECT_GE(interstitials, 2);  // after the team choice and at the start
    Step(2);
    EXPECT_EQ(TextOf("TitleText"), "Korvalen");
}

TEST_F(ModesTest, MatchResultsShowInTheCareerPanelAfterTheReturn) {
    MatchStandIn::result = [this] {
        store().SetInt("mWon", store().GetInt("mWon", 0) + 1);
        store().SetInt("mBallsPlayed", 20);
        store().SetInt("mFours", 3);
    };
    BootToMenu();
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    Tap("OversNextBtn");
    Tap("StadiumNextBtn");
    ASSERT_TRUE(PlayedAndBack());
    Step(2);
    Tap("StatsBtn");
    EXPECT_EQ(TextOf("Stat0"), "1");      // won
    EXPECT_EQ(TextOf("Stat2"), "100%");   // win rate
    EXPECT_EQ(TextOf("Stat3"), "3");      // fours
    EXPECT_EQ(TextOf("Stat8"), "3.2");    // 20 balls
    EXPECT_EQ(MatchStandIn::seen.overs, 5);  // the second overs choice is preselected
}

TEST_F(ModesTest, BeatYourBestSkipsTheOversAndPlaysFiveOversForOneHundred) {
    AppController::betAmount = 500;  // left over from an earlier quick match
    int stake = 0;
    ModeHooks::Current().subtractCoins = [&](int c) { stake += c; return true; };
    MatchStandIn::result = [this] { store().SetInt("ScoreToBeat", 57); };
    BootToMenu();
    Tap("PlayBtn");
    Tap("BeatYourBestBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE STADIUM");
    Tap("StadiumNextBtn");
    ASSERT_TRUE(PlayedAndBack());
    EXPECT_EQ(MatchStandIn::seen.mode, AppController::kBeatYourBest);
    EXPECT_EQ(MatchStandIn::seen.overs, 5);
    EXPECT_EQ(MatchStandIn::seen.prize, 100);
    EXPECT_EQ(stake, 0) << "a quick match's stake was charged again";
    Step(2);
    EXPECT_EQ(TextOf("BestScore"), "57");
}

TEST_F(ModesTest, ChallengeWalkStartsTheFirstChallengeWithItsOwnOvers) {
    MatchStandIn::result = [this] { store().SetInt("challengesCompleted", 1); };
    BootToMenu();
    Tap("PlayBtn");
    Tap("ChallengesBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "SELECT CHALLENGE");
    Tap("ChallengeNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE STADIUM");
    Tap("StadiumNextBtn");
    ASSERT_TRUE(PlayedAndBack()) << ::testing::PrintToString(log.Errors());
    const challengeStats& c0 = Challenges::Shared()._challengeStats[0];
    EXPECT_EQ(MatchStandIn::seen.mode, AppController::kChallenge);
    EXPECT_EQ(MatchStandIn::seen.challenge, 0);
    EXPECT_EQ(MatchStandIn::seen.overs, c0.overs);
    EXPECT_EQ(MatchStandIn::seen.prize, c0._prize);
    Step(2);
    Tap("PlayBtn");
    Tap("ChallengesBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    EXPECT_TRUE(Find("Challenge0")->transform().Find("Done")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Find("Challenge1")->transform().Find("Lock")->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Find("Challenge2")->transform().Find("Lock")->gameObject()->activeInHierarchy());
}

TEST_F(ModesTest, PracticeWalkLoadsThePracticeSceneAndHomeReturnsToTheMenu) {
    BootToMenu();
    Tap("PlayBtn");
    Tap("PracticeBtn");
    Tap("NextT1");
    Tap("TeamNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE TRAINING");
    Tap("BowlingPracticeBtn");
    ASSERT_TRUE(RunUntilScene(3, 10));
    Step(2);
    EXPECT_EQ(AppController::trainingtype, 1);
    EXPECT_EQ(store().GetInt("trainingPlayed", 0), 3);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "practice waits, frozen, for its start";
    EXPECT_TRUE(Shown("BowlingTut"));
    Tap("HomeBtn");
    ASSERT_TRUE(RunUntilScene(1, 10));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(ModesTest, BackFromTheFirstPanelRestoresTheRootTitleAndHidesBack) {
    BootToMenu();
    Tap("PlayBtn");
    EXPECT_TRUE(Shown("BackBtn"));
    Tap("QuickPlayBtn");
    Tap("BackBtn");
    EXPECT_EQ(TextOf("TitleText"), "Select Mode");
    Tap("BackBtn");
    EXPECT_EQ(TextOf("TitleText"), "Korvalen");
    EXPECT_FALSE(Shown("BackBtn"));
    EXPECT_FALSE(Shown("ModeSelection"));
}
