// Every place the game cannot say what a real match file says is listed, in match order, with the
// same words each time: the full list of notes for each real match, not only its totals.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/ReplayDriver.h"
#include "RealMatchChecks.h"

using namespace replaytest;

namespace {

// "innings over ball: what", one note a line, as the fixture's .approximations.txt holds them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

class RealMatchNotes : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(RealMatchNotes, AreTheReviewedList) {
    std::string error;
    auto match = CricsheetReader::ReadFile(Fixture(std::string(GetParam()) + ".json"), error);
    ASSERT_TRUE(match) << error;
    engine::Log::SetConsoleEnabled(false);
    const ReplayReport report = ReplayDriver::Run(*match);
    engine::Log::SetConsoleEnabled(true);
    std::vector<std::string> notes;
    for (const Approximation& a : report.approximations)
        notes.push_back(std::to_string(a.innings) + " " + std::to_string(a.over) + " " + std::to_string(a.ball) + ": " +
                        a.what);
    EXPECT_EQ(notes, Lines(ReadText(Fixture(std::string(GetParam()) + ".approximations.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMatchNotes, ::testing::ValuesIn(kRealFixtures),
                         [](const auto& info) { return std::string(info.param); });
