// Walks through the real scenes by pointer presses alone, one walk per mode, from the splash to
// the match scene and back to the menu.
#include "ModesFixture.h"

#include <string>
#include <vector>

#include "engine/device/Url.h"
#include "game/ads/HouseAdData.h"
#include "game/ads/StoreLinks.h"
#include "game/data/Team.h"
#include "game/data/Teams.h"
#include "game/menus/MainMenuManager.h"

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

// Tournament in the mode panel opens the list of cups; the World Cup is entered from there, and
// back from it the list's title comes back with the blank its stack entry carries.
TEST_F(ModesTest, TheTournamentEntryListsTheCupsAndTheWorldCupOpensFromIt) {
    BootToMenu();
    Tap("PlayBtn");
    Tap("TournamentBtn");
    EXPECT_EQ(TextOf("TitleText"), "SelectTournament");
    EXPECT_TRUE(Shown("AllTournament"));
    Tap("WorldCupBtn");
    EXPECT_EQ(AppController::mode, AppController::kTournament);
    EXPECT_EQ(TextOf("TitleText"), "WORLD CUP");
    Tap("BackBtn");
    EXPECT_EQ(TextOf("TitleText"), "SelectTournament ");
    EXPECT_TRUE(Shown("AllTournament"));
    Tap("BackBtn");
    EXPECT_EQ(TextOf("TitleText"), "Select Mode");
}

// More Games on the root: each of our four other games opens its own store page, and the last
// control the studio's page with all of them.
TEST_F(ModesTest, MoreGamesOpensEachOfOurOtherGamesStorePage) {
    std::vector<std::string> opened;
    engine::Url::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    BootToMenu();
    const auto games = HouseAdCatalogue::Promotions();
    ASSERT_GE(games.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Tap("MoreGamesBtn");
        const std::string control = "OtherGame" + std::to_string(i + 1) + "Btn";
        EXPECT_EQ(Find(control)->GetComponentInChildren<engine::Text>()->text, games[i].gameName);
        Tap(control);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), StoreLinks::DetailsPage(games[i].adURL));
        Tap("MoreGamesCloseBtn");
        EXPECT_FALSE(Shown("MoreGamesBox"));
    }
    Tap("MoreGamesBtn");
    Tap("AllOurGamesBtn");
    EXPECT_EQ(opened.back(), "store://developer?id=Korvalen+Studio&hl=en&gl=US");
    EXPECT_EQ(opened.size(), 5u);
    engine::Url::SetOpener(nullptr);
}

class PracticePrompt : public ModesTest {
protected:
    // A launch to the menu with this much history behind it.
    // (Each launch is a new run of the app, on the same engine; the daily reward's own check
    // answers as told.)
    void Launch(int matchesFinished, bool practised, bool rewardWaiting, bool ratingDue) {
        AppController::ResetToDefaults();
        ModeHooks::Current().isRewardAvailable = [rewardWaiting] { return rewardWaiting; };
        store().DeleteAll();
        if (matchesFinished) store().SetInt("mLost", matchesFinished);
        if (practised) store().SetInt("trainingPlayed", 3);
        AppController::showRateUs = ratingDue;
        BootToMenu();
    }
};

struct AskCase {
    const char* name;
    int matchesFinished;  // mWon + mLost
    bool practised;       // "trainingPlayed" stored
    bool rewardWaiting;   // a daily reward not yet claimed today
    bool ratingDue;       // a match just finished and no rating of 3 stars or more given
    bool asks;
};

// The prompt asks a player who has finished a match and never practised, on a menu start where
// nothing else asks first; while it is up the menu's entrance waits.
TEST_F(PracticePrompt, AsksAfterAMatchWhenNothingElseAsks) {
    const AskCase cases[] = {
        {"after a first match", 1, false, false, false, true}, {"a new player", 0, false, false, false, false},
        {"practised before", 3, true, false, false, false},    {"a daily reward waits", 1, false, true, false, false},
        {"the rating asks", 1, false, false, true, false},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.matchesFinished, c.practised, c.rewardWaiting, c.ratingDue);
        EXPECT_EQ(Shown("AskForTrainings"), c.asks);
        EXPECT_EQ(MainMenuManager::instance->tweenReplays, c.asks || c.rewardWaiting ? 0 : 1);
    }
}

// Not now: the prompt goes, the entrance plays, and the menu's next start in this run does not
// ask again. While it is up a press on the menu behind it does nothing.
TEST_F(PracticePrompt, NotNowClosesItForTheRestOfTheRun) {
    Launch(1, false, false, false);
    ASSERT_TRUE(Shown("AskForTrainings"));
    Tap("PlayBtn");
    EXPECT_FALSE(Shown("ModeSelection")) << "the menu behind the prompt took a press";
    Tap("AskTrainingsNoBtn");
    EXPECT_FALSE(Shown("AskForTrainings"));
    EXPECT_EQ(MainMenuManager::instance->tweenReplays, 1);
    engine::SceneManager::LoadScene(1);
    Step(2);
    EXPECT_FALSE(Shown("AskForTrainings"));
    Tap("PlayBtn");
    EXPECT_TRUE(Shown("ModeSelection"));
}

// Yes: straight into practice's team choice, then its two kinds of practice.
TEST_F(PracticePrompt, PractiseGoesToPracticesTeamChoice) {
    Launch(2, false, false, false);
    Tap("AskTrainingsYesBtn");
    EXPECT_FALSE(Shown("AskForTrainings"));
    EXPECT_EQ(AppController::mode, AppController::kPractice);
    EXPECT_EQ(TextOf("TitleText"), "Select Team");
    Tap("TeamNextBtn");
    EXPECT_EQ(TextOf("TitleText"), "CHOOSE TRAINING");
    EXPECT_TRUE(Shown("BattingPracticeBtn"));
}
