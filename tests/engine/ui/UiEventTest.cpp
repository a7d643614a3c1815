// A widget's callback list on its own: the two tiers, removal during a call, and failures, now
// that dispatch is the core event's.
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

TEST(UiEventTest, TiersRemovalDuringACallAndFailures) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    UiEvent<const std::string&> changed;
    std::vector<std::string> calls;
    UiEvent<const std::string&>::Token late;
    changed.AddPersistentListener([&](const std::string& v) { calls.push_back("authored:" + v); });
    auto first = changed.AddListener([&](const std::string& v) {
        calls.push_back("first:" + v);
        changed.RemoveListener(late);  // removed during the call: skipped in it
    });
    changed.AddListener([](const std::string&) { throw std::runtime_error("bad value"); });
    late = changed.AddListener([&](const std::string& v) { calls.push_back("late:" + v); });
    EXPECT_EQ(changed.ListenerCount(), 4u);
    EXPECT_EQ(changed.PersistentListenerCount(), 1u);
    EXPECT_NO_THROW(changed.Invoke("Ana"));
    EXPECT_EQ(calls, (std::vector<std::string>{"authored:Ana", "first:Ana"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"ui: a listener failed: bad value"});
    EXPECT_EQ(changed.ListenerCount(), 3u);

    changed.RemoveListener(first);
    changed.RemoveListener(first);  // harmless twice
    EXPECT_EQ(changed.ListenerCount(), 2u);
    changed.RemoveAllListeners();
    EXPECT_EQ(changed.ListenerCount(), 1u);
    EXPECT_EQ(changed.PersistentListenerCount(), 1u);
    calls.clear();
    changed.Invoke("Ben");
    EXPECT_EQ(calls, std::vector<std::string>{"authored:Ben"});
    Log::SetConsoleEnabled(true);
}
