// One running game per store file: a second copy is refused while the first runs, and the lock
// goes with the first copy however it ends.
#include "engine/store/StoreLock.h"

#include "engine/core/Log.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

using engine::StoreLock;
using storetest::ChildProcess;
using storetest::ScratchDir;

namespace {

// A child that takes the lock, reports what it got ('H' held, 'E' held elsewhere) and then
// waits for the parent: to be killed, or told to end ('Q').
ChildProcess LockInChild(const std::filesystem::path& store) {
    return ChildProcess([store](const ChildProcess::Channel& channel) {
        engine::Log::SetConsoleEnabled(false);
        StoreLock lock(store);
        channel.Send(lock.state() == StoreLock::State::Held ? 'H' : lock.HeldElsewhere() ? 'E' : '?');
        channel.Receive();
        return 0;
    });
}

TEST(StoreLock, ASecondCopyIsRefusedUntilTheFirstEndsHoweverItEnds) {
    ScratchDir dir;
    const auto store = dir / "progress" / "store.db";
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "first copy killed" : "first copy quits");
        ChildProcess first = LockInChild(store);
        ASSERT_EQ(first.Receive(), 'H');
        {
            StoreLock second(store);
            EXPECT_TRUE(second.HeldElsewhere());
            EXPECT_NE(second.Refusal().find(store.string()), std::string::npos) << second.Refusal();
            ChildProcess third = LockInChild(store);
            EXPECT_EQ(third.Receive(), 'E');
        }
        if (killed) first.Kill();
        else first.Send('Q');
        first.Wait();
        StoreLock after(store);
        EXPECT_EQ(after.state(), StoreLock::State::Held) << "no stale lock is left behind";
    }
}

TEST(StoreLock, OtherStoresAndMemoryStoresAreNotGuarded) {
    ScratchDir dir;
    StoreLock mine(dir / "a.db");
    ASSERT_EQ(mine.state(), StoreLock::State::Held);
    EXPECT_EQ(StoreLock(dir / "b.db").state(), StoreLock::State::Held);
    EXPECT_EQ(StoreLock(":memory:").state(), StoreLock::State::NotNeeded);
    EXPECT_EQ(StoreLock("").state(), StoreLock::State::NotNeeded);
}

} // namespace
