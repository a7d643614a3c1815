// A process killed at the worst moments: what was saved survives whole, nothing else does.
// The child tells the parent over a pipe exactly where it is and then blocks, so the kill lands at
// that point every run.
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using engine::KeyValueStore;
using engine::LogCapture;
using storetest::ChildProcess;
using storetest::ScratchDir;

namespace {

constexpr char kSaved = 'S';     // the child's last complete save has returned
constexpr char kKillMe = 'K';    // the child is where it should die

constexpr int kTornKeys = 20000;

std::string TornKey(int i) { return fmt::format("torn{:05}", i); }

// The values of the last save the child completes.
void WriteCompletedSave(KeyValueStore& store) {
    store.SetInt("Coins", 500);
    store.SetFloat("MusicVolume", 0.5f);
    store.SetString("PlayersName00", "Ravi");
    ASSERT_TRUE(store.Save());
    // A second save that changes and deletes: the newer values are the ones to keep.
    store.SetInt("Coins", 650);
    store.SetInt("Xp", 12);
    store.DeleteKey("MusicVolume");
    ASSERT_TRUE(store.Save());
}

void ExpectCompletedSave(const KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("Coins", -1), 650);
    EXPECT_EQ(store.GetInt("Xp", -1), 12);
    EXPECT_FALSE(store.HasKey("MusicVolume"));
    EXPECT_EQ(store.GetString("PlayersName00"), "Ravi");
}

struct KillCase {
    const char* name;
    // Runs in the child after the completed save; calls `dieHere` at the point of the kill.
    void (*afterSave)(KeyValueStore& store, const std::function<void()>& dieHere);
};

const KillCase kKillCases[] = {
    {"unsaved sets",
     [](KeyValueStore& store, const std::function<void()>& dieHere) {
         store.SetInt("Coins", 999);
         store.SetInt("unsaved", 1);
         store.DeleteKey("Xp");
         dieHere();
     }},
    {"in the middle of a big save",
     [](KeyValueStore& store, const std::function<void()>& dieHere) {
         // "Coins" sorts before every torn key, so its new value is already in the transaction.
         store.SetInt("Coins", 999);
         store.DeleteKey("PlayersName00");
         for (int i = 0; i < kTornKeys; ++i) store.SetString(TornKey(i), std::string(300, 'x'));
         store.SetSaveProgressHook([&](int rows) {
             if (rows == kTornKeys * 3 / 4) dieHere();
         });
         store.Save();
     }},
    {"in the middle of a DeleteAll save",
     [](KeyValueStore& store, const std::function<void()>& dieHere) {
         store.DeleteAll();
         for (int i = 0; i < 100; ++i) store.SetInt(TornKey(i), i);
         store.SetSaveProgressHook([&](int rows) {
             if (rows == 50) dieHere();
         });
         store.Save();
     }},
};

class KeyValueStoreCrashTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(KeyValueStoreCrashTest, KillKeepsTheLastCompletedSaveWholeAndNothingElse) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    const KillCase& c = GetParam();

    ChildProcess child([&](const ChildProcess::Channel& channel) {
        engine::Log::SetConsoleEnabled(false);
        KeyValueStore store(file);
        WriteCompletedSave(store);
        if (::testing::Test::HasFailure()) return 1;
        channel.Send(kSaved);
        c.afterSave(store, [&] {
            channel.Send(kKillMe);
            channel.Receive();  // blocks: the parent kills us instead of answering
        });
        return 2;  // reaching here means the kill never came
    });

    ASSERT_EQ(child.Receive(), kSaved);
    const auto walAtSave = std::filesystem::file_size(file.string() + "-wal");
    ASSERT_EQ(child.Receive(), kKillMe);
    if (std::string(c.name) == "in the middle of a big save") {
        // The torn transaction must really have reached the disk in part, or the test proves
        // nothing about torn writes.
        EXPECT_GT(std::filesystem::file_size(file.string() + "-wal"), walAtSave);
    }
    child.Kill();
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(store.IsPersistent());
    ExpectCompletedSave(store);
    EXPECT_FALSE(store.HasKey("unsaved"));
    for (int i = 0; i < kTornKeys; ++i) ASSERT_FALSE(store.HasKey(TornKey(i))) << i;
    EXPECT_TRUE(dir.FilesStartingWith("store.db.corrupt").empty());

    // And the store goes on working on top of the recovered file.
    store.SetInt("Coins", 700);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(file).GetInt("Coins"), 700);
}

INSTANTIATE_TEST_SUITE_P(Kills, KeyValueStoreCrashTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

} // namespace
