// The coin store, its displays and the stake selector.
#include "EconomyFixture.h"

#include "game/economy/BetManager.h"
#include "game/economy/CurrencyUi.h"

namespace {

using CoinStore = EconomyTest;

TEST_F(CoinStore, FirstRunGrantsTheStartingBalanceOnceAndSavesIt) {
    CurrencyManager* m = EconomyPanels::BuildCoinStore(750);
    EXPECT_EQ(m->GetCoins(), 750);
    EXPECT_EQ(store().GetInt("firstTimeUpdate", 0), 1);
    EXPECT_FALSE(store().HasPendingChanges());
    // Spending 50 makes the balance differ from the grant: the second store must read 700, where a
    // repeated grant would show 750 or 1450.
    m->SubtractCoins(50);
    store().Save();
    engine::Destroy(m->gameObject());
    // The step lets the destruction finish before the next store is built; a store built while the
    // first still stood would count as a later copy and destroy itself.
    runner.Step();
    CurrencyManager* again = EconomyPanels::BuildCoinStore(750);
    EXPECT_EQ(again->GetCoins(), 700) << "a second run keeps the balance";
}

TEST_F(CoinStore, ALaterCopyOfTheStoreDestroysItself) {
    CurrencyManager* first = Coins(100);
    // Held by Ref and not by a plain pointer, because the object is expected to be gone after the
    // step and a Ref then tests as false.
    engine::Ref<CurrencyManager> second(EconomyPanels::BuildCoinStore());
    runner.Step();
    EXPECT_EQ(CurrencyManager::instance.Get(), first);
    EXPECT_FALSE(second);
}

// One change to a balance. A refused change must leave the balance as it was and raise no event,
// while an accepted one raises exactly one, even when it adds zero.
struct ChangeCase {
    const char* name;
    int start;
    bool add;
    int amount;
    bool accepted;
    int after;
    int events;
};

TEST_F(CoinStore, ChangesTable) {
    // In the last row 2147483000 + 1000 would be 2147484000, past the int limit of 2147483647. The
    // sum is held at the limit and the change still counts as accepted.
    const ChangeCase cases[] = {
        {"subtract exactly the balance", 300, false, 300, true, 0, 1},
        {"subtract one more than the balance", 300, false, 301, false, 300, 0},
        {"add zero still tells the displays", 300, true, 0, true, 300, 1},
        {"add", 300, true, 1000, true, 1300, 1},
        {"negative add is refused", 300, true, -50, false, 300, 0},
        {"negative subtract is refused", 300, false, -50, false, 300, 0},
        {"add past the largest amount saturates", 2147483000, true, 1000, true, 2147483647, 1},
    };
    CurrencyManager* m = Coins(0);
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the store, past the manager, so the rows do not depend on each other
        // and no event is raised before the handler is added.
        store().SetInt("Coins", c.start);
        int events = 0;
        std::string key;
        auto token = CurrencyManager::coinsChangedEvent.Add([&](std::string k) {
            ++events;
            key = k;
            EXPECT_EQ(m->GetCoins(), c.after) << "current at once, inside the event";
        });
        const bool ok = c.add ? m->AddCoins(c.amount) : m->SubtractCoins(c.amount);
        // The handler refers to variables of this pass of the loop, so it must be gone before the
        // pass ends.
        CurrencyManager::coinsChangedEvent.Remove(token);
        EXPECT_EQ(ok, c.accepted);
        EXPECT_EQ(m->GetCoins(), c.after);
        EXPECT_EQ(events, c.events);
        if (events) EXPECT_EQ(key, "Coins");
    }
    EXPECT_TRUE(log.Contains("'dont have enough coins"));
}

TEST_F(CoinStore, OtherKeysStartFromZero) {
    CurrencyManager* m = Coins(900);
    EXPECT_TRUE(m->AddCurrency("Xp", 40));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store().GetInt("Xp", -1), 40) << "not 900 + 40";
}

// A balance that cannot be trusted is never turned into coins the player did not have, nor does
// it take away coins they had: the last good balance stands (0 when there is none), said once.
TEST_F(CoinStore, ABadBalanceKeepsTheLastGoodOne) {
    struct Case {
        const char* name;
        bool storeRunning;  // the bad value appears while a coin store has read 5000
        std::function<void(engine::KeyValueStore&)> spoil;
        int coins;
        bool error;
    };
    // A store that was running falls back on the 5000 it has read; one built after the damage has
    // nothing to fall back on and gives 0. Losing just the first-run mark keeps the 5000 and does
    // not grant again. An empty store is a true first run, so it gets the 500 grant without an
    // error.
    const Case cases[] = {
        {"balance deleted while playing", true, [](auto& s) { s.DeleteKey("Coins"); }, 5000, true},
        {"balance not a number", true, [](auto& s) { s.SetString("Coins", "lots"); }, 5000, true},
        {"balance negative", true, [](auto& s) { s.SetInt("Coins", -75); }, 5000, true},
        {"balance missing at launch", false, [](auto& s) { s.DeleteKey("Coins"); }, 0, true},
        {"balance not a number at launch", false, [](auto& s) { s.SetFloat("Coins", 12.5f); }, 0, true},
        {"first-run mark deleted", false, [](auto& s) { s.DeleteKey("firstTimeUpdate"); }, 5000, true},
        {"fresh install", false, [](auto& s) { s.DeleteAll(); }, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        store().SetInt("firstTimeUpdate", 1);
        store().SetInt("Coins", 5000);
        log.Clear();
        CurrencyManager* m = nullptr;
        // The order makes the case: built before the damage, the manager has already seen the good
        // balance; built after it, the damaged store is the first thing it reads.
        if (c.storeRunning) m = EconomyPanels::BuildCoinStore();
        c.spoil(store());
        if (!c.storeRunning) m = EconomyPanels::BuildCoinStore();
        runner.Step();
        // Read three times so that an error logged per read would show up as more than one line in
        // the next check.
        for (int read = 0; read < 3; ++read) EXPECT_EQ(m->GetCoins(), c.coins);
        EXPECT_EQ(int(log.Errors().size()), c.error ? 1 : 0) << ::testing::PrintToString(log.Errors());
        // Play goes on from that balance.
        EXPECT_TRUE(m->AddCoins(100));
        EXPECT_EQ(m->GetCoins(), c.coins + 100);
        // Removed and stepped before the next row, whose new store would otherwise give way to
        // this one.
        engine::Destroy(m->gameObject());
        runner.Step();
    }
}

TEST_F(CoinStore, PrizesAreSavedWithThePayment) {
    CurrencyManager* m = Coins(100);
    m->PayMatchPrize(500);
    EXPECT_EQ(m->GetCoins(), 600);
    EXPECT_TRUE(store().HasPendingChanges()) << "the match end saves the prize with its result";
    // Clears the pending prize, so the last check shows that MultiplyPrize did its own save and
    // did not lean on this one.
    store().Save();
    // The first prize is already paid, so a factor of 3 adds two more: 600 + 2 * 500 = 1600.
    m->MultiplyPrize(500, 3);
    EXPECT_EQ(m->GetCoins(), 1600) << "three prizes in all";
    EXPECT_FALSE(store().HasPendingChanges());
}

TEST_F(CoinStore, ADisplayRefreshesWhenCreatedOnChangesAndWhenShownAgain) {
    CurrencyManager* m = Coins(420);
    engine::Engine::Get().BeginConstruction();
    engine::GameObject* g = engine::GameObject::Create("CoinText", &ui());
    auto* text = g->AddComponent<engine::Text>();
    auto* display = g->AddComponent<CurrencyUi>();
    display->_coinsText = text;
    engine::Engine::Get().EndConstruction();
    runner.Step();
    EXPECT_EQ(text->text, "420");
    m->AddCoins(5);
    // No step comes between the change and this check, so the display has to update inside the
    // change event.
    EXPECT_EQ(text->text, "425");
    g->SetActive(false);
    m->SubtractCoins(100);  // bought something while the display was hidden
    EXPECT_EQ(text->text, "425");
    g->SetActive(true);
    EXPECT_EQ(text->text, "325") << "a display shown again is current";
    m->AddCurrency("Xp", 9);
    EXPECT_EQ(text->text, "325") << "other keys are not coins";
}

// ---- stakes --------------------------------------------------------------------------------------

TEST_F(CoinStore, EveryStakeTierCanBeChosenUpToWhatTheBalanceCovers) {
    Coins(1000);
    BetManager* bet = EconomyPanels::BuildStakeSelector(ui());
    runner.Step();
    ASSERT_EQ(bet->betTiers, (std::vector<int>{100, 250, 500, 1000}));
    EXPECT_EQ(AppController::betAmount, 100);
    // The last value repeats because a further Increase at the top tier stays there; the way down
    // does the same at 100.
    const int up[] = {250, 500, 1000, 1000};
    for (int expected : up) {
        bet->Increase();
        EXPECT_EQ(AppController::betAmount, expected);
        EXPECT_EQ(AppController::matchPrize, 2.0 * expected);
    }
    const int down[] = {500, 250, 100, 100};
    for (int expected : down) {
        bet->Decrease();
        EXPECT_EQ(AppController::betAmount, expected);
    }
    EXPECT_EQ(bet->_betamountText->text, "100");
    EXPECT_EQ(bet->_matchPrizeText->text, "200");

    // From 100 the first Increase reaches 250, which 499 covers. The second would need 500, so the
    // stake stays where it is.
    store().SetInt("Coins", 499);
    bet->Increase();
    bet->Increase();
    EXPECT_EQ(AppController::betAmount, 250) << "500 is not covered by 499";
}

// One attempt to start a match. A refusal leaves both balance and stake alone, while a mode
// without stakes starts, keeps the balance and sets the stake to 0.
struct StakeCase {
    const char* name;
    int mode;
    int balance;
    double stake;
    bool starts;
    int after;
    double betAfter;
};

TEST_F(CoinStore, AStakeIsTakenOnlyInQuickPlayAndOnlyWhenCovered) {
    const StakeCase cases[] = {
        {"quick play, covered", AppController::kQuickPlay, 600, 500, true, 100, 500},
        {"quick play, exactly covered", AppController::kQuickPlay, 500, 500, true, 0, 500},
        {"quick play, not covered", AppController::kQuickPlay, 499, 500, false, 499, 500},
        {"beat your best carries no stake", AppController::kBeatYourBest, 600, 500, true, 600, 0},
        {"challenge carries no stake", AppController::kChallenge, 600, 500, true, 600, 0},
        {"tournament carries no stake", AppController::kTournament, 600, 500, true, 600, 0},
    };
    CurrencyManager* m = Coins(0);
    for (const StakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        store().SetInt("Coins", c.balance);
        // Saved here so that a pending change found after the call can only come from
        // TryTakeStake.
        store().Save();
        AppController::mode = c.mode;
        AppController::betAmount = c.stake;
        EXPECT_EQ(BetManager::TryTakeStake(), c.starts);
        EXPECT_EQ(m->GetCoins(), c.after);
        EXPECT_EQ(AppController::betAmount, c.betAfter);
        EXPECT_FALSE(store().HasPendingChanges()) << "the stake is saved with the start";
    }
}

} // namespace
