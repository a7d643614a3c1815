// Two running copies of the game on one store file.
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

constexpr int kRounds = 40;

TEST(KeyValueStoreTwoProcesses, AlternatingSavesKeepTheFileValidAndTheLastWriterWins) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    KeyValueStore mine(file);

    // Turn by turn: each side saves, then hands over. Both keep their connection open all along.
    ChildProcess other([&](const ChildProcess::Channel& channel) {
        engine::Log::SetConsoleEnabled(false);
        // A SQLite connection must not be carried across a fork, so the child opens a store of its
        // own instead of using mine.
        KeyValueStore theirs(file);
        for (int round = 0; round < kRounds; ++round) {
            // A closed pipe reads as 0, so this also ends the child when the parent gives up. The
            // codes 3 and 4 tell a broken hand-over from a failed save in the child's wait status.
            if (channel.Receive() != 'T') return 3;
            theirs.SetInt("turn", round * 2 + 1);
            theirs.SetInt("child", round);
            theirs.SetString("writer", "child");
            if (!theirs.Save()) return 4;
            channel.Send('T');
        }
        return 0;
    });
    for (int round = 0; round < kRounds; ++round) {
        mine.SetInt("turn", round * 2);
        mine.SetInt("parent", round);
        mine.SetString("writer", "parent");
        ASSERT_TRUE(mine.Save());
        other.Send('T');
        ASSERT_EQ(other.Receive(), 'T') << "round " << round;
    }
    const int status = other.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    LogCapture log;
    KeyValueStore check(file);
    EXPECT_TRUE(log.Errors().empty());
    // The child writes last in every round: in round 39 the parent saves 78 and the child then
    // saves 79, which is 40 * 2 - 1.
    EXPECT_EQ(check.GetInt("turn", -1), kRounds * 2 - 1);
    EXPECT_EQ(check.GetString("writer"), "child");
    // Each side sets a key the other never touches; finding 39 in both shows that a save writes
    // its own changes without erasing the other's.
    EXPECT_EQ(check.GetInt("parent", -1), kRounds - 1);
    EXPECT_EQ(check.GetInt("child", -1), kRounds - 1);
}

TEST(KeyValueStoreTwoProcesses, UncoordinatedSavesAllSucceedAndLoseNothing) {
    ScratchDir dir;
    const auto file = dir / "store.db";
    constexpr int kSaves = 150;

    // Both race as fast as they can; the locks and the busy timeout must queue them.
    auto body = [&](const char* prefix) {
        KeyValueStore store(file);
        if (!store.IsPersistent()) return 100;
        // The count doubles as the child's exit code, of which the parent sees only eight bits;
        // 150 failures at most still fit.
        int failures = 0;
        for (int i = 0; i < kSaves; ++i) {
            for (int k = 0; k < 20; ++k) store.SetInt(fmt::format("{}{}", prefix, k), i);
            store.SetString("shared", prefix);
            if (!store.Save()) ++failures;
        }
        return failures;
    };
    ChildProcess other([&](const ChildProcess::Channel& channel) {
        channel.Receive();  // start together
        return body("child");
    });
    other.Send('G');
    EXPECT_EQ(body("parent"), 0);
    const int status = other.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in the other process";

    LogCapture log;
    KeyValueStore check(file);
    EXPECT_TRUE(log.Errors().empty());
    for (const char* prefix : {"parent", "child"})
        for (int k = 0; k < 20; ++k) EXPECT_EQ(check.GetInt(fmt::format("{}{}", prefix, k), -1), kSaves - 1);
    // Which side saves last depends on timing, so either value is right, but a mix or an empty
    // string is not.
    const std::string shared = check.GetString("shared");
    EXPECT_TRUE(shared == "parent" || shared == "child") << shared;
}

} // namespace
