// Network reachability, opening addresses and quality levels.
#include "engine/device/Network.h"
#include "engine/device/Quality.h"
#include "engine/device/Url.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>

using engine::LogCapture;
using engine::Network;
using engine::Quality;
using engine::Url;

namespace {

// There is no fixture to restore the static flag, so the test itself ends with the value it
// expects at the start.
TEST(Network, UnreachableUntilTurnedOn) {
    EXPECT_FALSE(Network::IsReachable());
    Network::SetReachable(true);
    EXPECT_TRUE(Network::IsReachable());
    Network::SetReachable(false);
    EXPECT_FALSE(Network::IsReachable());
}

class UrlTest : public ::testing::Test {
protected:
    // The opener installed by a test captures that test's locals by reference, so it must not
    // outlive the test.
    void TearDown() override { Url::SetOpener(nullptr); }
};

TEST_F(UrlTest, LogsTheExactAddressAndHandsItToThePlatform) {
    const std::string url = "https://store.example/details?id=com.example.game&hl=en&gl=US";
    std::vector<std::string> opened;
    {
        // The inner scope ends this capture before the second one starts, so each counts only its
        // own lines.
        LogCapture log;
        EXPECT_FALSE(Url::Open(url));  // no platform: only logged
        EXPECT_EQ(log.Texts(), std::vector<std::string>{url});
        EXPECT_TRUE(log.Errors().empty());
    }
    Url::SetOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    LogCapture log;
    // Shell metacharacters are just characters of the address.
    const std::string odd = "https://x.example/?q=a;rm -rf ~&b=`id`$(id)'\"";
    EXPECT_TRUE(Url::Open(url));
    EXPECT_TRUE(Url::Open(odd));
    EXPECT_EQ(opened, (std::vector<std::string>{url, odd}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{url, odd}));
}

TEST_F(UrlTest, RefusesEmptyAddressesAndControlCharacters) {
    int calls = 0;
    // The opener reports success, so a false result below can only come from Open refusing the
    // address, and calls shows that it was not reached.
    Url::SetOpener([&](const std::string&) { return ++calls, true; });
    // The last address holds a NUL and needs its length of 18 given: 9 characters before it and 8
    // after. Without the length the view would end at the NUL and look like a valid address.
    for (std::string_view bad : {std::string_view(""), std::string_view("https://a.example/\nforged line"),
                                 std::string_view("https://a.example/\x1b[2J"),
                                 std::string_view("https://a\0.example", 18)}) {
        LogCapture log;
        EXPECT_FALSE(Url::Open(bad));
        EXPECT_EQ(log.Errors().size(), 1u);
        // The error is the only line, so a refused address is not also logged as an opened one.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(calls, 0);
}

class QualityTest : public ::testing::Test {
protected:
    // Level and names are static; without the reset, the two-name list of one test would reach the
    // next.
    void TearDown() override { Quality::Reset(); }
};

TEST_F(QualityTest, StartsAtMediumAndClampsOutOfRangeLevelsWithAnError) {
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_EQ(Quality::LevelName(), "Medium");
    EXPECT_EQ(Quality::Names(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High"}));
    struct Case {
        int requested;
        int applied;
        bool error;
    };
    // Each row expects a level different from the one left by the row before (2, then 0, 3, 1, 0,
    // 3, 0, 3), so a call that did nothing would fail.
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {1, 1, false}, {-1, 0, true},
                          {4, 3, true},  {INT_MIN, 0, true}, {INT_MAX, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        LogCapture log;
        Quality::SetLevel(c.requested);
        EXPECT_EQ(Quality::Level(), c.applied);
        EXPECT_EQ(log.Errors().size(), c.error ? 1u : 0u);
    }
}

TEST_F(QualityTest, ReplacedLevelsKeepTheCurrentLevelInRange) {
    Quality::SetLevel(3);
    // Level 3 does not exist in a list of two, so the level has to move to 1, the last index.
    Quality::SetNames({"Low", "High"});
    EXPECT_EQ(Quality::Count(), 2);
    EXPECT_EQ(Quality::Level(), 1);
    EXPECT_EQ(Quality::LevelName(), "High");
    LogCapture log;
    // An empty list would leave no valid level, so it is refused with an error and the two names
    // stay.
    Quality::SetNames({});
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Quality::Count(), 2);
}

} // namespace
