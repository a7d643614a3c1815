// Stadiums and their ad unlocks, the loading screen's gate, the challenge list, the statistics.
#include "ModesFixture.h"

#include "game/data/Wording.h"

#include "engine/ui/Image.h"
#include "game/menus/BeatYourBestBox.h"
#include "game/menus/Challenge.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/menus/ChallengeSelection.h"
#include "game/menus/Loading.h"
#include "game/menus/SelectStadium.h"
#include "game/menus/StatsManager.h"
#include "game/events/DeliveryEvents.h"

// Shared steps for the stadium tests, which reach the panel by the same taps a player makes, so
// the choices made on the earlier panels are real ones.
class StadiumPanel : public ModesTest {
protected:
    // Stored values the panel should read on opening, such as "WatchedAds2", must be set before
    // this call. The returned pointer can be null, so tests that use it assert on it first.
    SelectStadium* Open() {
        BootToMenu();
        Tap("PlayBtn");
        Tap("QuickPlayBtn");
        Tap("TeamNextBtn");
        Tap("SquadNextBtn");
        Tap("OversNextBtn");
        return SelectStadium::Instance.Get();
    }
    // Reads the lock's own active flag, so the answer does not depend on whether a parent is
    // hidden. Neither lookup is checked for null: the index must name a stadium that has a "Lock"
    // child.
    bool Locked(int i) { return Find("Stadium" + std::to_string(i))->transform().Find("Lock")->gameObject()->activeSelf(); }
};

TEST_F(StadiumPanel, FreshInstallOpensOnlyTheFirstStadium) {
    auto* ss = Open();
    ASSERT_NE(ss, nullptr);
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(Locked(2));
    // With nothing stored, the lock's counter reads 0 watched of 3 in total.
    auto* lock2 = Find("Stadium2")->transform().Find("Lock");
    EXPECT_EQ(lock2->Find("Watched")->gameObject()->GetComponent<engine::Text>()->text, "0");
    EXPECT_EQ(lock2->Find("Total")->gameObject()->GetComponent<engine::Text>()->text, "3");
    EXPECT_TRUE(Shown("StadiumNextBtn"));
    EXPECT_FALSE(Shown("UnlockWithAdBtn"));
}

// One of three ads is already stored, so two are left: the first payout leaves "1 AD" and the
// second opens the stadium and selects it.
TEST_F(StadiumPanel, LockedStadiumShowsTheAdsLeftAndKeepsTheLastOpenStadium) {
    int shown = 0;
    std::function<void()> pay;
    // Stands in for the ad: it counts the request and keeps the payout callback, so the test
    // decides when the ad pays.
    ModeHooks::Current().showRewardedForStadium = [&](std::function<void()> paidOut) {
        ++shown;
        pay = std::move(paidOut);
    };
    store().SetInt("WatchedAds2", 1);
    Open();
    Tap("Stadium2");
    EXPECT_FALSE(Shown("StadiumNextBtn")) << "a locked stadium could be confirmed";
    EXPECT_TRUE(Shown("UnlockWithAdBtn"));
    EXPECT_EQ(TextOf("Remaining"), "2 ADs");
    // Looking at a locked stadium changes the panel's buttons but not the match's choice, which
    // stays at the open stadium 0 until the unlock.
    EXPECT_EQ(AppController::stadium, 0);
    Tap("UnlockWithAdBtn");
    // A hard stop, because without a request `pay` would be an empty function and calling it would
    // throw.
    ASSERT_EQ(shown, 1);
    pay();
    Step(1);
    EXPECT_EQ(TextOf("Remaining"), "1 AD");
    EXPECT_TRUE(Locked(2));
    Tap("UnlockWithAdBtn");
    pay();
    Step(1);
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Shown("StadiumNextBtn")) << "the stadium unlocked but was not selected";
    EXPECT_EQ(AppController::stadium, 2);
    EXPECT_EQ(store().GetInt("stadiumUnlocked2", 0), 1);
    pay();  // a late duplicate payout never counts past the total
    EXPECT_EQ(store().GetInt("WatchedAds2", 0), 3);
}

// Indices past either end of the stadium and pitch lists (a stale press, a stored value from an
// older version) are refused with an error line and change nothing the match would read.
TEST_F(StadiumPanel, IndicesOutsideTheListsAreRefusedAndChangeNothing) {
    auto* ss = Open();
    ASSERT_NE(ss, nullptr);
    // The limits come from the panel's own lists, so the ids below stay just outside them if
    // stadiums or pitches are added.
    const int stadiums = static_cast<int>(ss->stadiumBtns.size());
    const int pitches = static_cast<int>(ss->pitchBtns.size());
    ASSERT_GT(stadiums, 0);
    ASSERT_GT(pitches, 0);
    // Both start on valid values, and pitch 1 is used so that a wrong reset to 0 would show.
    AppController::stadium = 0;
    AppController::pitch = 1;
    // The first index past the end, one further, and a negative one.
    for (int id : {stadiums, stadiums + 1, -1}) {
        SCOPED_TRACE(id);
        // Cleared before each refused call, so a line logged by an earlier one cannot satisfy the
        // check.
        log.Clear();
        ss->PickStadium(id);
        EXPECT_TRUE(LogHas("SelectStadium: no stadium " + std::to_string(id)));
        EXPECT_EQ(AppController::stadium, 0);
        EXPECT_TRUE(Shown("StadiumNextBtn")) << "the open stadium can no longer be confirmed";
        log.Clear();
        // Moves the id to the same distance past the pitch list's end. With 3 stadiums and 4
        // pitches, for example, id 4 would become 4 + (4 - 3) = 5; -1 is passed as it is.
        ss->PickPitch(id < 0 ? id : pitches + (id - stadiums));
        EXPECT_TRUE(LogHas("SelectStadium: no pitch"));
        EXPECT_EQ(AppController::pitch, 1);
        // An ad paid out for a stadium that is not in the list unlocks nothing.
        ss->_selectedStadiumId = id;
        ss->CheckStadiumUnlokState();
        // Asks whether the key exists at all, since reading it with a default of 0 would hide a
        // stray zero written there.
        EXPECT_FALSE(store().HasKey("WatchedAds" + std::to_string(id)));
        EXPECT_FALSE(store().HasKey("stadiumUnlocked" + std::to_string(id)));
    }
}

// The hook reads `gate` by reference, so setting the bool later opens the gate for a load that is
// already waiting.
TEST_F(ModesTest, LoadingHoldsTheNewSceneUntilTheAdsGateOpens) {
    bool gate = false;
    ModeHooks::Current().canStartGame = [&] { return gate; };
    engine::SceneManager::LoadScene(0);
    // The text checked below already stands at 100.0%, so what keeps the menu out for these five
    // seconds is the gate and not the load.
    EXPECT_FALSE(RunUntilScene(1, 5)) << "the menu came in with the gate shut";
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_EQ(TextOf("LoadingText"), "Loading: 100.0%");
    gate = true;
    EXPECT_TRUE(RunUntilScene(1, 1));
}

// The raw progress is divided by 0.9, so 0.45 shows as 0.5 and 0.9 as full; a negative value shows
// as 0.
TEST(LoadingProgress, ShownProgressReachesFullAtNineTenths) {
    EXPECT_FLOAT_EQ(Loading::Shown(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(Loading::Shown(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(Loading::Shown(-1.0f), 0.0f);
}

TEST_F(ModesTest, LoadingAnUnknownSceneStaysWithAnErrorInsteadOfHanging) {
    BootToMenu();
    // Removed only once the menu is up, so the whole walk works and the load started by the last
    // tap is the one that fails.
    engine::SceneManager::Unregister(2);
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    Tap("TeamNextBtn");
    Tap("SquadNextBtn");
    Tap("OversNextBtn");
    Tap("StadiumNextBtn");
    EXPECT_TRUE(LogHas("no scene 2 to load"));
    EXPECT_FALSE(Shown("LoadingPanel"));
    EXPECT_EQ(Scene(), 1);
}

class ChallengeList : public ModesTest {
protected:
    // Starts from the main menu and does not boot, so it can be called again after a match or a
    // restart.
    void OpenList() {
        Tap("PlayBtn");
        Tap("ChallengesBtn");
        Tap("TeamNextBtn");
        Tap("SquadNextBtn");
    }
    Challenge* Entry(int i) { return Find("Challenge" + std::to_string(i))->GetComponent<Challenge>(); }
};

// Uses a store on disk, because the second half replaces the store object and must find the
// progress in the file.
TEST_F(ChallengeList, UnlockStrictlyInOrderAndStayCompletedAfterARestart) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::path(::testing::TempDir()) / ("korvalen_challenges_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(file));
    BootToMenu();
    OpenList();
    EXPECT_FALSE(Entry(0)->locked);
    for (int i = 1; i < 50; ++i) EXPECT_TRUE(Entry(i)->locked) << i;
    EXPECT_EQ(TextOf("ChallengeDetail"), Challenge::Describe(Challenges::Shared()._challengeStats[0]));
    // A locked entry cannot be chosen, by press or by code.
    Tap("Challenge5");
    // Called directly as well, so the refusal is checked in the method itself and not just at the
    // pressed control.
    Find("ChallengesSelection")->GetComponent<ChallengeSelection>()->PickChallenge(5);
    EXPECT_EQ(AppController::challenge, 0);
    // Winning challenges 0 and 1 (the match flow raises "challengesCompleted" one at a time).
    for (int won = 0; won < 2; ++won) {
        // Raises the count only when the challenge won is the next one: winning 0 at count 0
        // stores 1, winning 1 at count 1 stores 2. `won` is captured by value, so each match keeps
        // its own number.
        MatchStandIn::result = [this, won] {
            if (won >= store().GetInt("challengesCompleted", 0)) store().SetInt("challengesCompleted", won + 1);
            store().Save();
        };
        // In the first round the list is still open with challenge 0 chosen; after the match the
        // menu is back at its start, so the list is opened again.
        if (won == 1) {
            OpenList();
            Tap("Challenge1");
        }
        Tap("ChallengeNextBtn");
        Tap("StadiumNextBtn");
        ASSERT_TRUE(PlayedAndBack());
        EXPECT_EQ(MatchStandIn::seen.challenge, won);
    }
    engine::KeyValueStore::SetMain(std::make_unique<engine::KeyValueStore>(file));  // the app restarts
    engine::SceneManager::LoadScene(1);
    Step(2);
    // The rating dialogue may or may not come up here, and it has to go before the menu is tapped.
    if (Shown("RateUsDialogue")) DismissRating();
    OpenList();
    // A stored count of 2 means entries 0 and 1 are completed, entry 2 is open but not completed,
    // and entry 3 is still locked.
    EXPECT_TRUE(Entry(0)->xCompleted->activeSelf());
    EXPECT_TRUE(Entry(1)->xCompleted->activeSelf());
    EXPECT_FALSE(Entry(2)->locked);
    EXPECT_FALSE(Entry(2)->xCompleted->activeSelf());
    EXPECT_TRUE(Entry(3)->locked);
    // Replaces the store on the file before the file is removed, and leaves later code with an
    // empty one.
    engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
    std::filesystem::remove(file);
}

// A stored count out of range is clamped with an error line: the first challenge is always open
// and a won challenge unlocks the next.
TEST_F(ChallengeList, AStoredCountOutOfRangeNeverLocksTheFirstChallenge) {
    struct Case {
        int stored, open;  // entries 0..open are playable
        bool error;
    };
    // Negative counts become 0 and 9999 becomes 49, the index of the last of the 50 entries; 2 is
    // in range and must pass without an error line.
    for (const Case& c : {Case{-7, 0, true}, Case{INT_MIN, 0, true}, Case{2, 2, false}, Case{9999, 49, true}}) {
        SCOPED_TRACE(c.stored);
        engine::KeyValueStore::SetMain(engine::KeyValueStore::InMemory());
        store().SetInt("challengesCompleted", c.stored);
        log.Clear();
        BootToMenu();
        OpenList();
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Entry(i)->locked, i > c.open) << i;
        EXPECT_EQ(LogHas("stored challengesCompleted"), c.error);
        if (c.open != 0) continue;
        // The first challenge can be chosen.
        AppController::challenge = 5;
        Tap("Challenge0");
        EXPECT_EQ(AppController::challenge, 0);
        EXPECT_FALSE(LogHas("is locked"));
    }
}

// The second number is the goal and the third the overs; the fourth does not appear in the text.
TEST(ChallengeText, ReadsAsTheGoal) {
    EXPECT_EQ(Challenge::Describe({challengeType::TakeWickets, 3, 2, 100}), "Take 3 Wickets in 2 overs");
    EXPECT_EQ(Challenge::Describe({challengeType::RestrictRuns, 40, 5, 100}), "Restrict Opponents Within 40 Runs in 5 overs");
    // Counts of one read in the singular.
    EXPECT_EQ(Challenge::Describe({challengeType::HitSixes, 2, 1, 100}), "Hit 2 Sixes in 1 over");
    EXPECT_EQ(Challenge::Describe({challengeType::HitFours, 1, 1, 100}), "Hit 1 Four in 1 over");
    EXPECT_EQ(Challenge::Describe({challengeType::ScoreRuns, 1, 3, 100}), "Score 1 Run in 3 overs");
}

TEST(Wording, CountsNumbersAndShares) {
    // The edges: a comma appears from 1000 on and the minus sign is not counted as a digit, while
    // percentages keep one decimal and drop it when it is zero, so 99.96 rounds to "100%". WinRate
    // takes wins, then losses: 1 and 2 give one third.
    const std::pair<std::string, std::string> cases[] = {
        {Wording::Count(1, "over", "overs"), "1 over"},
        {Wording::Count(0, "over", "overs"), "0 overs"},
        {Wording::Count(20, "over", "overs"), "20 overs"},
        {Wording::Thousands(999), "999"},
        {Wording::Thousands(1000), "1,000"},
        {Wording::Thousands(10000), "10,000"},
        {Wording::Thousands(1234567), "1,234,567"},
        {Wording::Thousands(-1500), "-1,500"},
        {Wording::Percent(StatsManager::WinRate(1, 2)), "33.3%"},
        {Wording::Percent(StatsManager::WinRate(2, 1)), "66.7%"},
        {Wording::Percent(50), "50%"},
        {Wording::Percent(0), "0%"},
        {Wording::Percent(99.96), "100%"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(CareerFigures, OversAndWinRate) {
    // The digit after the point counts balls, not tenths: 20 balls are 3 overs of 6 and 2 more.
    EXPECT_EQ(StatsManager::OversText(20), "3.2");
    EXPECT_EQ(StatsManager::OversText(0), "0.0");
    EXPECT_EQ(StatsManager::Real(StatsManager::WinRate(2, 1)), "66.66667");
    EXPECT_EQ(StatsManager::Real(StatsManager::WinRate(0, 5)), "0");
    // No matches at all gives 0 instead of a division by zero.
    EXPECT_EQ(StatsManager::Real(StatsManager::WinRate(0, 0)), "0");
}

TEST_F(ModesTest, BeatYourBestBoxSwapsToTheNewBestMarkerOncePassed) {
    store().SetInt("ScoreToBeat", 30);
    auto* g = engine::GameObject::Create("Box");
    auto* old = engine::GameObject::Create("Old");
    auto* fresh = engine::GameObject::Create("New");
    fresh->SetActive(false);
    auto* score = engine::GameObject::Create("Score")->AddComponent<engine::Text>();
    auto* box = g->AddComponent<BeatYourBestBox>();
    box->_oldScore = old;
    box->_newSocre = fresh;
    box->_BeatyourBestScore = score;
    // The box was added before its fields were set, so the object is switched off and on to enable
    // it again with them in place.
    g->SetActive(false);
    g->SetActive(true);
    BallData ball;
    // Equal to the best of 30: the number is updated, but the markers swap only when the score is
    // higher.
    store().SetInt("BeatYourBestScore", 30);
    DeliveryEvents::OnBallFinished.Raise(ball);
    // Gives the box 0.3 seconds of run time after the event before its text is read.
    runner().RunFor(0.3);
    EXPECT_EQ(score->text, "30");
    EXPECT_TRUE(old->activeSelf()) << "equalling the best is not a new best";
    store().SetInt("BeatYourBestScore", 34);
    DeliveryEvents::OnBallFinished.Raise(ball);
    runner().RunFor(0.3);
    EXPECT_EQ(score->text, "34");
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(fresh->activeSelf());
    g->SetActive(false);
    store().SetInt("BeatYourBestScore", 50);
    DeliveryEvents::OnBallFinished.Raise(ball);
    runner().RunFor(0.3);
    EXPECT_EQ(score->text, "34") << "a hidden box still listened";
}

// From a 16:9 screen to a 20:9 one the team panel takes the extra width into the gap between its
// two sides: each side moves out as one block (its flag still centred between its arrows), and
// each captain in 3D stands under his side's flag at either width.
TEST_F(ModesTest, OnALongPhoneTheTeamsSidesMoveApartWithTheirCaptains) {
    BootToMenu();
    Tap("PlayBtn");
    Tap("QuickPlayBtn");
    ASSERT_TRUE(Shown("TeamNextBtn"));
    struct Side {
        float flag, prev, next, captain;  // across, in units from the screen's middle
    };
    // Sets a screen width at a fixed height of 1080, lets the layout settle for two steps and
    // measures both sides. Positions are taken from the screen's middle, so the two widths can be
    // compared directly.
    auto look = [&](int width) {
        engine_->System<engine::InputSystem>().SetScreenSize(width, 1080);
        Step(2);
        auto x = [&](const std::string& name) {
            return engine::RectTransform::Of(*Find(name)).ScreenRect().center().x - width * 0.5f;
        };
        std::vector<Side> sides;
        for (int n = 1; n <= 2; ++n) {
            // A missing figure gets a position of 1e6, which fails the comparison with its flag
            // instead of reading through a null pointer.
            engine::GameObject* figure = Find("CaptainStageFigure" + std::to_string(n));
            sides.push_back({x("Flag" + std::to_string(n)), x("PrevT" + std::to_string(n)), x("NextT" + std::to_string(n)),
                             figure ? figure->transform().localPosition().x * 189.0f : 1e6f});
        }
        return sides;
    };
    // 2400 by 1080 is 20:9 and 1920 by 1080 is 16:9. The wide screen is measured first, so the
    // layout also has to come back in when the width shrinks.
    const std::vector<Side> wide = look(2400), narrow = look(1920);
    for (size_t s = 0; s < 2; ++s) {
        // The distance from the middle is compared without its sign, so one check serves both the
        // left and the right side.
        EXPECT_GT(std::abs(wide[s].flag), std::abs(narrow[s].flag) + 50) << "side " << s + 1 << " stayed in the 16:9 column";
        EXPECT_NEAR(wide[s].prev - wide[s].flag, narrow[s].prev - narrow[s].flag, 1) << "side " << s + 1 << " came apart";
        EXPECT_NEAR(wide[s].next - wide[s].flag, narrow[s].next - narrow[s].flag, 1) << "side " << s + 1 << " came apart";
        EXPECT_NEAR(narrow[s].captain, narrow[s].flag, 2) << "captain " << s + 1 << " away from his flag at 16:9";
        EXPECT_NEAR(wide[s].captain, wide[s].flag, 2) << "captain " << s + 1 << " away from his flag at 20:9";
    }
}
