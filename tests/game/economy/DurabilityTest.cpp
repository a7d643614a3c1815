// A purchase, a spin prize and a daily claim, each with the game killed (SIGKILL) at a seeded
// random moment of the action, 200 times: on reopening, the coins and what they paid for always
// agree. The moments are every coin change, every row of every save and every frame of the
// action; the child reports the chosen one over a pipe and blocks there, so the kill lands at
// exactly that point.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/DateTime.h"
#include "engine/device/DeviceClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DailyRewardManager.h"
#include "game/economy/EconomyPanels.h"
#include "game/economy/RewardBox.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SpinManager.h"
#include "game/economy/SpinWheel.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;

enum class Action { Purchase, SpinPrize, DailyClaim };

const char* Name(Action a) {
    switch (a) {
        case Action::Purchase: return "Purchase";
        case Action::SpinPrize: return "SpinPrize";
        case Action::DailyClaim: return "DailyClaim";
    }
    return "Unknown";
}
void PrintTo(Action a, std::ostream* os) { *os << Name(a); }

constexpr int kStartCoins = 1000;
constexpr int kBatPrice = 400;     // the shop's second bat
constexpr int kSpinPrize = 250;    // the only prize on the test wheel
constexpr int kDayOneCoins = 100;  // the ladder's first day
const engine::DateTime kNow{2026, 12, 24, 12, 0, 0};

// What the game had saved before the action.
void WriteStart(const std::filesystem::path& file) {
    KeyValueStore s(file);
    s.SetInt("firstTimeUpdate", 1);
    s.SetInt("Coins", kStartCoins);
    s.SetInt("hasFreeSpin", 1);
    s.SetString("lastFreeSpinUsed", engine::DeviceClock::FormatTicks(kNow.ToTicks()));
    s.SetInt("lastReward", -1);
    ASSERT_TRUE(s.Save());
}

// Counts the moments of an action and stops the process at the chosen one.
struct Moments {
    int target = -1;
    int count = 0;
    std::function<void()> die;
    void Tick() {
        if (count++ == target && die) die();
    }
};

// Runs the action in this process; returns the number of moments it had.
int RunAction(Action action, const std::filesystem::path& file, int killAt, std::function<void()> die) {
    engine::Log::SetConsoleEnabled(false);
    engine::DeviceClock::SetFixed(kNow);
    engine::Random::Seed(5);
    KeyValueStore::SetMain(std::make_unique<KeyValueStore>(file));
    Moments m{killAt, 0, std::move(die)};
    int moments = 0;
    {
        engine::Engine engine;
        engine::HeadlessRunner runner(engine, 1.0 / 30.0);
        engine::Transform& ui = EconomyPanels::BuildCanvas("Ui")->transform();
        EconomyPanels::BuildCoinStore();
        ShopManager* shop = nullptr;
        EconomyPanels::Spin spin;
        DailyRewardManager* daily = nullptr;
        if (action == Action::Purchase) shop = EconomyPanels::BuildShop(ui);
        if (action == Action::SpinPrize) {
            spin = EconomyPanels::BuildSpinWheel(ui, {CV_Reward{"Coins", kSpinPrize, "", true, "Coins", 100}});
            spin.wheel->settings.secondsPerTurn = 0.2f;
        }
        if (action == Action::DailyClaim) daily = EconomyPanels::BuildDailyRewards(ui);
        runner.Step(2);
        KeyValueStore::Main().SetSaveProgressHook([&](int) { m.Tick(); });
        auto token = CurrencyManager::coinsChangedEvent.Add([&](std::string) { m.Tick(); });
        m.Tick();
        switch (action) {
            case Action::Purchase:
                shop->selectCategory(0);
                shop->tryselect(1);
                break;
            case Action::SpinPrize:
                spin.manager->UseFreeSpin();
                while (spin.wheel->spinning) {
                    runner.Step();
                    m.Tick();
                }
                break;
            case Action::DailyClaim: {
                daily->Claim();
                RewardBox* box = daily->_Rewardbox.Get();
                while (!box->OkBtn->activeSelf()) {
                    runner.Step();
                    m.Tick();
                }
                break;
            }
        }
        m.Tick();
        CurrencyManager::coinsChangedEvent.Remove(token);
        moments = m.count;
    }
    KeyValueStore::SetMain(nullptr);
    engine::DeviceClock::UseSystemClock();
    return moments;
}

// Reopens the store as the next start of the game does; true when coins and item agree.
bool Agrees(Action action, const std::filesystem::path& file, bool& paid, std::string& why) {
    KeyValueStore::SetMain(std::make_unique<KeyValueStore>(file));
    KeyValueStore& s = KeyValueStore::Main();
    if (action == Action::SpinPrize) SpinWheel::SettlePendingPrize();
    const int coins = s.GetInt("Coins", -1);
    bool bought = false;
    int price = 0;
    switch (action) {
        case Action::Purchase:
            bought = s.GetInt("bat1", 0) == 1;
            price = -kBatPrice;
            break;
        case Action::SpinPrize:
            bought = s.GetInt("hasFreeSpin", 1) == 0;
            price = kSpinPrize;
            break;
        case Action::DailyClaim:
            bought = s.HasKey("lastRewardTime") && s.GetInt("lastReward", -1) == 0;
            price = kDayOneCoins;
            break;
    }
    paid = bought;
    const int expected = kStartCoins + (bought ? price : 0);
    why = "coins " + std::to_string(coins) + ", item " + (bought ? "yes" : "no");
    KeyValueStore::SetMain(nullptr);
    return coins == expected;
}

// A folder of the test's own, in memory where the machine has one: a kill ends the process, not
// the machine, so what the store wrote is in the page cache either way, and six hundred runs need
// not wait on the disk.
class Scratch {
public:
    Scratch() {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("korvalen-durability-") + info->name() + "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = base / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const std::string& n) const { return path_ / n; }

private:
    std::filesystem::path path_;
};

class Durability : public ::testing::TestWithParam<Action> {};

TEST_P(Durability, CoinsAndWhatTheyPaidForAlwaysAgreeAfterAKill) {
    const Action action = GetParam();
    Scratch dir;
    // The action once without a kill: how many moments it has, and that it pays.
    const auto probe = dir / "probe.db";
    WriteStart(probe);
    const int moments = RunAction(action, probe, -1, nullptr);
    bool paid = false;
    std::string why;
    ASSERT_TRUE(Agrees(action, probe, paid, why)) << why;
    ASSERT_TRUE(paid) << "the action pays when nothing stops it";
    ASSERT_GT(moments, 3);

    engine::Random::Seed(20261224 + static_cast<int>(action));
    std::array<int, 2> outcomes{};  // [0] killed before it paid, [1] after
    for (int run = 0; run < 200; ++run) {
        const auto file = dir / ("run" + std::to_string(run) + ".db");
        WriteStart(file);
        const int killAt = engine::Random::Range(0, moments);
        storetest::ChildProcess child([&](const storetest::ChildProcess::Channel& channel) {
            RunAction(action, file, killAt, [&] {
                channel.Send('K');
                channel.Receive();  // blocks: the parent kills us here
            });
            return 3;  // never reached: every chosen moment comes before the end
        });
        ASSERT_EQ(child.Receive(), 'K') << "run " << run << " at moment " << killAt;
        child.Kill();
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_TRUE(Agrees(action, file, paid, why)) << "run " << run << " killed at moment " << killAt << " of "
                                                     << moments << ": " << why;
        ++outcomes[paid ? 1 : 0];
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    }
    // Kills landed on both sides of the paying save, or the test proved nothing.
    EXPECT_GT(outcomes[0], 0);
    EXPECT_GT(outcomes[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, Durability,
                         ::testing::Values(Action::Purchase, Action::SpinPrize, Action::DailyClaim),
                         [](const auto& info) { return std::string(Name(info.param)); });

} // namespace
