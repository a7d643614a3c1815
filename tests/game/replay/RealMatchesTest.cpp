/*
 * Replays each recorded match through the rules tally alone, without the scene: the file is read,
 * turned into a plan, tallied and compared with the figures stored beside it.
 */
#include <gtest/gtest.h>

#include "game/replay/CricsheetReader.h"
#include "game/replay/GameRulesTally.h"
#include "game/replay/ReplayPlan.h"
#include "RealMatchChecks.h"

using namespace replaytest;

namespace {

class RealMatchTally : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(RealMatchTally, FiguresEqualTheReferenceWhereTheGameCanSayThem) {
    std::string error;
    auto match = CricsheetReader::ReadFile(Fixture(std::string(GetParam()) + ".json"), error);
    ASSERT_TRUE(match) << error;
    const json expected = json::parse(ReadText(Fixture(std::string(GetParam()) + ".expected.json")));
    // The match goes in too, for its stated margin and its wickets off illegal balls.
    CheckAgainstReference(*match, GameRulesTally::Run(ReplayPlan::Build(*match)), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMatchTally, ::testing::ValuesIn(kRealFixtures),
                         [](const auto& info) { return std::string(info.param); });
