// The spin wheel: the draw, the stop angle, the price and the prize saved together, the
// free-spin timer on the device clock.
#include "EconomyFixture.h"

#include <map>

#include "game/economy/SpinManager.h"
#include "game/economy/SpinWheel.h"
#include "game/economy/SpinWheelArrow.h"

namespace {

// Plays the wheel on the virtual clock. Spin draws the prize and saves it with the price before
// the wheel turns, and the payment follows when it stops, when the panel closes, or at the next
// start if the game ended in between. Argument 1 is a paid spin at 100 coins and 0 a free one.
class Spin : public EconomyTest {
protected:
    // The return type is qualified because plain Spin names this fixture here. The coins are
    // stored before the wheel is built, and one step runs before a test uses it.
    EconomyPanels::Spin Open(int coins, std::vector<CV_Reward> prizes = EconomyPanels::DefaultPrizes()) {
        Coins(coins);
        EconomyPanels::Spin s = EconomyPanels::BuildSpinWheel(ui(), std::move(prizes));
        runner.Step();
        return s;
    }
    // Runs until the wheel stops (each spin lasts at most 8 turns of 1.5 s).
    void Finish(SpinWheel* w) { runner.RunUntil([w] { return !w->spinning; }, 20); }
    // Builds a prize that adds to the coins unless told otherwise. `priority` is its weight in the
    // draw; zero or less keeps it from being drawn.
    static CV_Reward Prize(const char* name, int value, int priority, const char* key = "Coins", bool add = true) {
        return CV_Reward{name, value, "", add, key, priority};
    }
};

// A prize's share is its priority over the sum of the positive ones. In the first table that sum
// is 620, so the prize with 120 should come up in about 19.4% of the draws.
TEST_F(Spin, DrawSharesFollowPrioritiesOverAHundredThousandSeededDraws) {
    struct Table {
        const char* name;
        std::vector<int> priorities;
    };
    const Table tables[] = {
        {"the menu's wheel", {100, 80, 100, 50, 120, 60, 20, 90}},
        {"a zero and a negative never come up", {100, 100, 100, 0, -5}},
        {"one heavy favourite", {1, 1000, 3}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        // Seeding for each table makes its result repeatable and independent of the tables before
        // it.
        engine::Random::Seed(77);
        std::vector<CV_Reward> prizes;
        for (int p : t.priorities) prizes.push_back(Prize("Coins", 10, p));
        engine::Engine::Get().BeginConstruction();
        auto* w = engine::GameObject::Create("Wheel")->AddComponent<SpinWheel>();
        w->prize = prizes;
        engine::Engine::Get().EndConstruction();
        log.Clear();
        engine::Log::SetConsoleEnabled(false);
        std::vector<int> counts(prizes.size(), 0);
        const int draws = 100000;
        // Draws without spinning, so no coins move. The result can index the counts because each
        // table has a positive priority; a wheel with none would give -1.
        for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(w->GetRewardNumber())];
        double total = 0;
        for (int p : t.priorities) total += std::max(p, 0);
        for (size_t k = 0; k < prizes.size(); ++k) {
            const double expected = std::max(t.priorities[k], 0) / total;
            // Over 100000 draws the standard deviation of a share is at most about 0.0016, so 0.01
            // leaves ample room for chance.
            EXPECT_NEAR(counts[k] / double(draws), expected, 0.01) << "prize " << k;
            // The tolerance alone would let a few such draws pass, so zero is demanded exactly.
            if (t.priorities[k] <= 0) EXPECT_EQ(counts[k], 0);
        }
        engine::Destroy(w->gameObject());
        runner.Step();
    }
}

TEST_F(Spin, AnglePerItemIsWholeDegreesAndTheWheelStopsOnTheDrawnPrize) {
    std::vector<CV_Reward> seven;
    for (int k = 0; k < 7; ++k) seven.push_back(Prize("Coins", 10 * (k + 1), 100));
    EconomyPanels::Spin s = Open(1000, seven);
    // 360 / 7 is about 51.43, and the fraction is dropped.
    EXPECT_EQ(s.wheel->anglePerItem, 51.0f);
    for (int spin = 0; spin < 6; ++spin) {
        ASSERT_TRUE(s.wheel->Spin(1));
        // The prize and the number of turns are settled when the spin starts, so the final angle
        // can be predicted while the wheel still moves.
        const int prize = s.wheel->itemNumber;
        const int turns = s.wheel->randomTime;
        EXPECT_GE(turns, 3);
        EXPECT_LE(turns, 8);
        // Read after the price was taken, so the difference at the end is the prize alone.
        const int before = CurrencyManager::instance->GetCoins();
        Finish(s.wheel);
        // The angle is counted from zero for each spin: prize 2 after 4 turns stops at 51 x 2 +
        // 360 x 4 = 1542.
        EXPECT_FLOAT_EQ(s.wheel->angle(), 51.0f * prize + 360.0f * turns) << "whatever the last spin ended on";
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), before + 10 * (prize + 1));
        EXPECT_TRUE(s.wheel->rewardPanel->activeSelf());
        EXPECT_EQ(s.wheel->rewardPaneltext->text, std::to_string(10 * (prize + 1)) + " Coins");
    }
    // Six spins of at least 3 turns past 7 pegs make 126 clicks the floor.
    EXPECT_GT(s.arrow->ticks, 6 * 3 * 7) << "the pointer clicks past every peg";
}

TEST_F(Spin, PrizesOfTheirOwnKeyGoThereAtTheirOwnValue) {
    // Tokens has priority 0, so the draw can give nothing but Xp.
    EconomyPanels::Spin s = Open(500, {Prize("Xp", 40, 100, "Xp"), Prize("Tokens", 3, 0, "Tokens", false)});
    store().SetInt("Xp", 5);
    ASSERT_TRUE(s.wheel->Spin(0));
    Finish(s.wheel);
    EXPECT_EQ(store().GetInt("Xp", 0), 45) << "old value + prize, not the coin default";
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 500);
    EXPECT_FALSE(store().HasKey("spinPendingKey"));
    EXPECT_FALSE(store().HasPendingChanges());
}

// Refused spins must cost nothing. Of the two paid attempts on 100 coins, one goes through, and
// 100 - 100 + 50 leaves 50.
TEST_F(Spin, APaidSpinNeedsItsPriceAndAnEmptyWheelNeverSpins) {
    EconomyPanels::Spin s = Open(99, {Prize("Coins", 50, 100)});
    EXPECT_FALSE(s.wheel->Spin(1));
    EXPECT_FALSE(s.wheel->spinning);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 99);
    store().SetInt("Coins", 100);
    EXPECT_TRUE(s.wheel->Spin(1));
    EXPECT_FALSE(s.wheel->Spin(1)) << "not while it turns";
    EXPECT_FALSE(store().HasPendingChanges()) << "price and drawn prize saved at once";
    // This key marks a prize drawn but not yet paid, which a restart can still settle.
    EXPECT_TRUE(store().HasKey("spinPendingKey"));
    Finish(s.wheel);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 50);

    // A list without prizes and a list without a positive priority are treated alike: an error in
    // the log, -1 from the draw, and no spin even when it is free.
    for (auto prizes : {std::vector<CV_Reward>{}, std::vector<CV_Reward>{Prize("Coins", 5, 0), Prize("Coins", 5, -1)}}) {
        log.Clear();
        // The old panel goes before a new one is built, and `s` is then replaced because its
        // pointers refer to destroyed objects.
        engine::Destroy(s.manager->gameObject());
        runner.Step();
        s = EconomyPanels::BuildSpinWheel(ui(), prizes);
        runner.Step();
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_FALSE(s.wheel->Spin(0));
        EXPECT_EQ(s.wheel->GetRewardNumber(), -1);
        EXPECT_FALSE(s.wheel->CanDraw());
    }
}

TEST_F(Spin, AFreeSpinAskedForWhileTheWheelTurnsIsKept) {
    EconomyPanels::Spin s = Open(1000);
    ASSERT_TRUE(s.manager->HasFreeSpin()) << "the first run has a free spin";
    ASSERT_TRUE(s.wheel->Spin(1));
    s.manager->UseFreeSpin();
    // The default differs from the expected value here and in the later read of this key, so a
    // missing key cannot pass for the right answer.
    EXPECT_EQ(store().GetInt("hasFreeSpin", 0), 1);
    EXPECT_TRUE(s.manager->FreeSpinBtn->activeSelf());
    Finish(s.wheel);
    s.manager->UseFreeSpin();
    EXPECT_TRUE(s.wheel->spinning);
    EXPECT_EQ(store().GetInt("hasFreeSpin", 1), 0);
    EXPECT_FALSE(store().HasPendingChanges());
}

// The free spin and the paid one share a place on the panel: while a free spin is due only the
// free button is there, so the first tap spends the free spin and no coins.
TEST_F(Spin, TheFirstTapOnADueFreeSpinUsesItAndTakesNoCoins) {
    EconomyPanels::Spin s = Open(1000);
    ASSERT_TRUE(s.manager->HasFreeSpin());
    EXPECT_TRUE(s.manager->FreeSpinBtn->activeInHierarchy());
    EXPECT_FALSE(s.manager->SpinBtn->activeInHierarchy());
    EXPECT_FALSE(s.manager->AdSpinBtn->activeInHierarchy());
    Tap(s.manager->FreeSpinBtn->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(s.wheel->spinning);
    EXPECT_EQ(store().GetInt("hasFreeSpin", 1), 0) << "the free spin was used";
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000) << "no coins for a free spin";
    Finish(s.wheel);
    // Gives the manager a step to swap the buttons after the wheel has stopped.
    runner.Step();
    EXPECT_TRUE(s.manager->SpinBtn->activeInHierarchy()) << "the paid spin comes back once the free one is used";
    EXPECT_FALSE(s.manager->FreeSpinBtn->activeInHierarchy());
}

TEST_F(Spin, AnUnfinishedSpinIsPaidAtTheNextStart) {
    EconomyPanels::Spin s = Open(300, {Prize("Coins", 250, 100)});
    ASSERT_TRUE(s.wheel->Spin(1));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 200);
    // The game dies here: what is on disk is what a restart sees.
    SpinWheel::SettlePendingPrize();
    // 300 - 100 for the spin + 250 for the prize. Settling works from the stored record and needs
    // no wheel.
    EXPECT_EQ(store().GetInt("Coins", 0), 450);
    EXPECT_FALSE(store().HasKey("spinPendingKey"));
    store().SetString("spinPendingKey", "");
    store().SetInt("spinPendingValue", 10);
    log.Clear();
    SpinWheel::SettlePendingPrize();
    EXPECT_FALSE(log.Errors().empty());
    // The second record is refused and the balance stays at 450, not 460.
    EXPECT_EQ(store().GetInt("Coins", 0), 450);
}

TEST_F(Spin, ClosingThePanelMidSpinStopsThereAndPays) {
    EconomyPanels::Spin s = Open(1000, {Prize("Coins", 70, 100)});
    ASSERT_TRUE(s.wheel->Spin(1));
    // One second is well short of the shortest spin, 3 turns, so the wheel is still moving when
    // the panel closes.
    runner.RunFor(1);
    s.manager->CloseSpinPanel();
    EXPECT_FALSE(s.wheel->spinning);
    // 1000 - 100 + 70, paid by the time CloseSpinPanel returns.
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 970);
}

TEST_F(Spin, CountdownText) {
    // Part seconds are cut off, not rounded, and negative times read as zero. Minutes and seconds
    // take two digits, hours as many as they need.
    const std::pair<double, const char*> cases[] = {
        {3725, "1h 02m 05s"}, {0, "0h 00m 00s"}, {59.9, "0h 00m 59s"}, {36000, "10h 00m 00s"}, {-5, "0h 00m 00s"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(SpinManager::FormatCountdown(seconds), text) << seconds;
}

TEST_F(Spin, TheFreeSpinTimerRunsOnTheDeviceClockAndNeverPaysForAClockSetBack) {
    EconomyPanels::Spin s = Open(1000);
    // TimeToOpen is in milliseconds, while the device clock advances in seconds.
    const double interval = s.manager->TimeToOpen / 1000.0;
    s.manager->UseFreeSpin();
    Finish(s.wheel);
    runner.Step();
    EXPECT_FALSE(s.manager->HasFreeSpin());
    EXPECT_FALSE(s.manager->FreeSpinBtn->activeSelf());
    EXPECT_TRUE(s.manager->SpinBtn->activeSelf());

    engine::DeviceClock::Advance(interval - 10);
    runner.Step();
    // Exactly 10 seconds remain because the device clock is fixed and moves here by Advance alone,
    // not with the time the spin took.
    EXPECT_EQ(s.manager->MainTimeTxt->text, "0h 00m 10s");
    EXPECT_FALSE(s.manager->FreeSpinBtn->activeSelf());

    // Set back by two days: no free spin, and the wait is never longer than the interval.
    engine::DeviceClock::Advance(-2 * 86400);
    runner.Step();
    EXPECT_FALSE(s.manager->HasFreeSpin());
    EXPECT_LE(s.manager->RemainingSeconds(), interval);
    EXPECT_GE(s.manager->RemainingSeconds(), 0);
    // The wait is capped at one full interval instead of growing by the two days.
    EXPECT_EQ(s.manager->MainTimeTxt->text, SpinManager::FormatCountdown(interval));

    // One interval from the set-back time is enough, so the two days are not added to the wait.
    engine::DeviceClock::Advance(interval + 1);
    runner.Step();
    EXPECT_TRUE(s.manager->FreeSpinBtn->activeSelf());
    EXPECT_FALSE(s.manager->SpinBtn->activeSelf());
    EXPECT_EQ(s.manager->MainTimeTxt->text, "SPIN NOW !");
    EXPECT_TRUE(s.manager->TimeAnimator->enabled());
}

// The timer text and the spin flag are stored before the wheel is built, because they are read as
// it starts.
TEST_F(Spin, AnEarnedSpinIsReadyAtTheNextCheckAndACorruptTimerRestarts) {
    store().SetInt("hasFreeSpin", 0);
    store().SetString("lastFreeSpinUsed", "12x34");
    EconomyPanels::Spin s = Open(1000);
    EXPECT_FALSE(log.Errors().empty());
    // An unreadable time is replaced by the present one, so the player waits a full interval and
    // gets no spin at once.
    EXPECT_EQ(s.manager->lastFreeSpinUsed, engine::DeviceClock::NowTicks());
    EXPECT_FALSE(s.manager->FreeSpinBtn->activeSelf());
    store().SetInt("hasFreeSpin", 1);  // a rewarded ad paid a free spin
    runner.Step();
    // The manager looks at the stored flag as it runs, so a spin earned elsewhere shows up without
    // reopening the panel.
    EXPECT_TRUE(s.manager->FreeSpinBtn->activeSelf());
}

} // namespace
