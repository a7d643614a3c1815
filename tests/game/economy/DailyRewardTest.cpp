// The seven-day ladder across a virtual week, stored values that cannot be trusted, the reward
// box's count and the fill bar.
#include "EconomyFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "game/economy/DailyReward.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/FillImageEffect.h"
#include "game/economy/RewardBox.h"

namespace {

class Daily : public EconomyTest {
protected:
    // The coin store is built first, since claims are paid into it. The step gives the manager a
    // frame to work out the day on offer.
    DailyRewardManager* Open(int coins) {
        Coins(coins);
        DailyRewardManager* d = EconomyPanels::BuildDailyRewards(ui());
        runner.Step();
        return d;
    }
    // Reads through the shared instance, so Open must have run before it.
    int coins() { return CurrencyManager::instance->GetCoins(); }
};

// One row of the week. The hours count from the row before, not from the start, and the row's
// claim becomes the time the next row is measured from.
struct Step {
    const char* what;
    double hours;     // device clock moved by this much first
    bool available;
    int tile;         // the day offered (or next offered)
    const char* countdown;  // null: not checked
};

TEST_F(Daily, AVirtualWeekOfClaims) {
    const int amounts[7] = {100, 150, 200, 300, 400, 600, 1000};
    // Less than 24 hours after a claim there is a wait; from 24 up to just under 48 the next tile
    // is offered; at 48 the ladder falls back to tile 0. So 47 hours still gives tile 3 and 48
    // does not give tile 4. The rows that pay add up to 100 + 150 + 200 + 300 + 100 + 150 = 1000.
    const Step steps[] = {
        {"first launch", 0, true, 0, nullptr},
        {"an hour later", 1, false, 1, "23 H 00 m 00 s "},
        {"exactly 24 hours after", 23, true, 1, nullptr},
        {"25 hours after", 25, true, 2, nullptr},
        {"47 hours after", 47, true, 3, nullptr},
        {"a missed day: 48 hours after", 48, true, 0, nullptr},
        {"clock set back two days: the wait restarts", -48, false, 1, "24 H 00 m 00 s "},
        {"a day after the clock went back", 24, true, 1, nullptr},
    };
    DailyRewardManager* d = Open(0);
    EXPECT_EQ(store().GetInt("lastReward", 0), -1) << "first launch writes -1";
    int expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        engine::DeviceClock::Advance(s.hours * 3600);
        runner.Step();
        EXPECT_EQ(d->isRewardAvailable(), s.available);
        EXPECT_EQ(d->availableReward, s.tile);
        EXPECT_EQ(d->ClaimBtn->activeSelf(), s.available);
        EXPECT_EQ(d->reaminigTime->activeSelf(), !s.available);
        if (s.countdown) EXPECT_EQ(d->TimeRemainingText->text, s.countdown);
        // Checked before the claim: the missed day itself writes the reset to the store, without
        // waiting for the player to claim.
        if (std::string(s.what).find("missed") != std::string::npos) EXPECT_EQ(store().GetInt("lastReward", 0), -1);
        // Called on waiting rows too, where it must pay nothing and leave the expected sum
        // unchanged.
        d->Claim();
        if (s.available) expected += amounts[s.tile];
        EXPECT_EQ(coins(), expected);
        EXPECT_FALSE(store().HasPendingChanges()) << "claim and coins in one save";
        if (s.available) {
            EXPECT_EQ(store().GetInt("lastReward", -9), s.tile);
            EXPECT_EQ(store().GetString("lastRewardTime"), engine::DeviceClock::Now().Format());
            d->Claim();
            EXPECT_EQ(coins(), expected) << "one claim a day";
        }
        // These frames do not move the device clock: an hour after the first claim the countdown
        // still reads exactly 23 hours.
        runner.RunFor(3);
    }
    // The rest of the ladder, then round again.
    for (int day = 2; day < 7; ++day) {
        // The table ended by claiming tile 1, so the loop takes up the ladder at tile 2. Its five
        // claims add 2500 to the 1000 so far.
        engine::DeviceClock::Advance(24 * 3600);
        runner.Step();
        ASSERT_TRUE(d->isRewardAvailable());
        ASSERT_EQ(d->availableReward, day);
        d->Claim();
        expected += amounts[day];
        runner.RunFor(3);
    }
    EXPECT_EQ(coins(), expected);
    engine::DeviceClock::Advance(3600);
    runner.Step(2);
    // 7 is one past the last tile index. No tile matches it as the day on offer, so all seven show
    // the tick.
    EXPECT_EQ(d->availableReward, 7) << "after day 7 every tile reads as claimed until tomorrow";
    for (auto& tile : d->_dailyRewards) EXPECT_TRUE(tile->tickmark->activeSelf());
    engine::DeviceClock::Advance(23 * 3600);
    runner.Step();
    EXPECT_TRUE(d->isRewardAvailable());
    EXPECT_EQ(d->availableReward, 0) << "the ladder starts over";
}

TEST_F(Daily, TilesShowClaimedTodayAndLocked) {
    store().SetInt("lastReward", 2);
    // Thirty hours lies inside the 24 to 48 hour window, so with tile 2 claimed last, tile 3 is on
    // offer: 0 to 2 are ticked, 3 is hinted and 4 to 6 are locked.
    store().SetString("lastRewardTime", engine::DeviceClock::Now().AddHours(-30).Format());
    DailyRewardManager* d = Open(0);
    runner.Step();
    for (int i = 0; i < 7; ++i) {
        DailyReward* t = d->_dailyRewards[static_cast<size_t>(i)].Get();
        EXPECT_EQ(t->tickmark->activeSelf(), i < 3) << i;
        EXPECT_EQ(t->hint->activeSelf(), i == 3) << i;
        EXPECT_EQ(t->xlock->activeSelf(), i > 3) << i;
        EXPECT_EQ(t->dayText->text, std::to_string(i + 1));
    }
    EXPECT_EQ(d->_dailyRewards[3]->outline->effectDistance, engine::Vec2(-3, -3));
    EXPECT_EQ(d->_dailyRewards[3]->rewardText->text, "+300");
}

struct StoredCase {
    const char* name;
    const char* lastReward;  // null: absent
    int lastRewardInt;
    const char* lastRewardTime;
    bool error;
    int tile;
};

TEST_F(Daily, StoredValuesThatCannotBeTrustedGiveAnErrorAndASafeDay) {
    // The table keeps pointers into this string, so it must outlive the loop. Thirty hours back
    // makes a reward available without counting as a missed day.
    const std::string yesterday = engine::DeviceClock::Now().AddHours(-30).Format();
    // A bad index with a good time offers tile 1, as if tile 0 had been claimed last. A time that
    // cannot be read loses the place on the ladder and offers tile 0. The sound pair moves on from
    // 4 to 5 and logs no error.
    const StoredCase cases[] = {
        {"corrupt index below -1", "x", -5, yesterday.c_str(), true, 1},
        {"index past the ladder", "x", 99, yesterday.c_str(), true, 1},
        {"unparsable time", "x", 3, "next tuesday", true, 0},
        {"a time that does not exist", "x", 3, "2026/02/30 10:00:00", true, 0},
        {"a sane pair", "x", 4, yesterday.c_str(), false, 5},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        store().SetInt("lastReward", c.lastRewardInt);
        store().SetString("lastRewardTime", c.lastRewardTime);
        log.Clear();
        DailyRewardManager* d = Open(0);
        EXPECT_TRUE(d->isRewardAvailable());
        EXPECT_EQ(d->availableReward, c.tile);
        EXPECT_EQ(!log.Errors().empty(), c.error);
        d->Claim();
        // The balance was opened at 0, so whatever is there now came from this claim.
        EXPECT_GT(coins(), 0) << "a claim always pays a real tile";
        engine::Destroy(d->gameObject());
        runner.Step();
    }
}

// A claim stored ahead of the clock (claimed while the clock was far ahead) is read as the clock
// having gone back: one error line, a wait of one day at most, then the ladder goes on.
TEST_F(Daily, AClaimStoredInTheFutureWaitsOneDayAtMost) {
    // Half an hour, two days and about 72 years ahead must all give the same wait of 24 hours, so
    // the wait cannot be taken from the stored time.
    for (double hoursAhead : {0.5, 48.0, 631121.0}) {
        SCOPED_TRACE(hoursAhead);
        store().DeleteAll();
        store().SetInt("lastReward", 2);
        store().SetString("lastRewardTime", engine::DeviceClock::Now().AddHours(hoursAhead).Format());
        log.Clear();
        DailyRewardManager* d = Open(0);
        EXPECT_FALSE(d->isRewardAvailable());
        EXPECT_EQ(d->TimeRemainingText->text, "24 H 00 m 00 s ");
        EXPECT_EQ(log.Errors().size(), 1u) << "one line, not one a frame";
        engine::DeviceClock::Advance(24 * 3600);
        runner.Step();
        EXPECT_TRUE(d->isRewardAvailable());
        // The place on the ladder survives the odd time: tile 2 was stored as claimed, so tile 3
        // follows.
        EXPECT_EQ(d->availableReward, 3);
        engine::Destroy(d->gameObject());
        runner.Step();
    }
}

TEST_F(Daily, TheRewardBoxCountsUpWithoutPayingTwice) {
    // The steps shrink towards the end and finish on the exact amount: 50 goes by tens to 40, then
    // by ones. An amount of 0 still gives one entry, so there is something to show.
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {0, 1}},
        {50, {0, 10, 20, 30, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
        {0, {0}},
    };
    for (const auto& [amount, steps] : cases) EXPECT_EQ(RewardBox::CountSteps(amount), steps) << amount;
    const std::vector<int> big = RewardBox::CountSteps(6000);
    // 6000 opens with one step of 1000, goes by 500 to 4000 and then by 100.
    EXPECT_EQ(std::vector<int>(big.begin(), big.begin() + 9), (std::vector<int>{0, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4100}));
    EXPECT_EQ(big.back(), 6000);

    DailyRewardManager* d = Open(0);
    d->Claim();
    RewardBox* box = d->_Rewardbox.Get();
    EXPECT_TRUE(box->gameObject()->activeSelf());
    // The claim has paid already, so the box is just a display here; the same 100 after the count
    // shows that it did not pay again.
    EXPECT_EQ(coins(), 100) << "paid with the claim, before the box counts";
    engine::Time::timeScale = 0;  // the box works whether or not the game is paused
    runner.RunFor(3);
    EXPECT_EQ(box->cardsFoundText->text, "100");
    EXPECT_EQ(box->TotalCashText2->text, "+100");
    EXPECT_TRUE(box->OkBtn->activeSelf());
    EXPECT_EQ(coins(), 100);
    box->OK();
    EXPECT_TRUE(box->Rewarded);
    EXPECT_FALSE(box->gameObject()->activeSelf());

    // A box opened for an amount nobody paid pays it at once.
    box->gameObject()->SetActive(true);
    // Set after the box is shown, yet still in time, because the payment waits for the next step.
    // The xp type sends it to the Xp key and not to the coins.
    box->mRewardType = RewardBox::RewardType::xp;
    box->Cashtogive = 30;
    runner.Step();
    EXPECT_EQ(store().GetInt("Xp", 0), 30);
    EXPECT_FALSE(store().HasPendingChanges());
}

TEST_F(Daily, FillBarMovesOnePercentAFrameAndRemembersWhileHidden) {
    engine::Engine::Get().BeginConstruction();
    engine::GameObject* g = engine::GameObject::Create("Bar", &ui());
    engine::RectTransform::Of(*g);
    auto* img = g->AddComponent<engine::Image>();
    img->type = engine::ImageType::Filled;
    auto* bar = g->AddComponent<FillImageEffect>();
    engine::Engine::Get().EndConstruction();
    EXPECT_EQ(bar->myFillImg.Get(), img) << "found among its own components";
    bar->FillAmount(40);
    runner.Step(20);
    // After 20 frames the bar should be near 20; the tolerance leaves room for one frame more or
    // less.
    EXPECT_NEAR(bar->currentValue, 20, 1.01);
    runner.Step(30);
    // Fifty frames have passed for a distance of 40, so the bar must have stopped on its target
    // and not run past it.
    EXPECT_EQ(bar->currentValue, 40);
    // The bar counts in percent while the image takes a fraction, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.4f);
    bar->FillAmount(40);
    runner.Step();
    EXPECT_EQ(bar->currentValue, 40) << "asked for where it is: it stays";
    bar->FillAmount(12.5f);
    // Steps of one from 40 would pass from 13 to 12 and miss 12.5, so the last step has to land on
    // the target itself. The time limit turns an endless animation into a failure.
    EXPECT_TRUE(runner.RunUntil([bar] { return !bar->animating(); }, 2)) << "a target between steps still ends";
    EXPECT_EQ(bar->currentValue, 12.5f);
    g->SetActive(false);
    // A target set while the bar is hidden must be kept: once shown, the bar climbs from 0 to 70,
    // well within the 100 frames given.
    bar->FillAmount(70);
    g->SetActive(true);
    EXPECT_EQ(img->fillAmount(), 0) << "shown again, it starts from 0";
    runner.Step(100);
    EXPECT_EQ(bar->currentValue, 70);
}

} // namespace
