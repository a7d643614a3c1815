/*
 * Runs the replay command as a whole and checks what a caller sees: the exit code, the JSON on
 * standard output, the exported file and the logged errors. The tests go through one helper that
 * captures the output. The options are given by position: the match file, whether to print JSON,
 * and the path to export to, empty for none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/replay/CricsheetReader.h"
#include "game/replay/ReplayCommand.h"
#include "ReplayTestSupport.h"

namespace {

// Standard output is captured even when `out` is null, so the command's text stays out of the test
// log.
int RunCommand(const ReplayCommandOptions& options, std::string* out = nullptr) {
    ::testing::internal::CaptureStdout();
    const int rc = RunReplay(options);
    const std::string text = ::testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return rc;
}

} // namespace

TEST(ReplayCommand, JsonCarriesInningsResultAndApproximations) {
    engine::LogCapture log;
    std::string out;
    ASSERT_EQ(RunCommand({replaytest::Fixture("ipl_1082617.json").string(), true, ""}, &out), 0);
    const auto j = nlohmann::json::parse(out);
    ASSERT_EQ(j["innings"].size(), 2u);
    const auto& first = j["innings"][0];
    EXPECT_EQ(first["team"], "Kolkata Knight Riders");
    EXPECT_EQ(first["super_over"], false);
    EXPECT_EQ(first["runs"], 131);
    EXPECT_EQ(first["wickets"], 10);
    EXPECT_EQ(first["legal_balls"], 117);
    // 117 legal balls are 19 overs of six and 3 more.
    EXPECT_EQ(first["overs"], "19.3");
    for (const char* k : {"extras", "fours", "sixes", "batting", "bowling"}) EXPECT_TRUE(first.contains(k)) << k;
    EXPECT_EQ(j["result"]["winner"], "Kolkata Knight Riders");
    EXPECT_EQ(j["result"]["margin"], "82 Runs");
    ASSERT_FALSE(j["approximations"].empty());
    const auto& a = j["approximations"][0];
    for (const char* k : {"innings", "over", "ball", "what"}) EXPECT_TRUE(a.contains(k)) << k;
}

TEST(ReplayCommand, ExportedFileReplaysToTheSameResult) {
    const auto exported = std::filesystem::temp_directory_path() / "korvalen_replay_export.json";
    std::string first, second;
    ASSERT_EQ(RunCommand({replaytest::Fixture("t20i_1336050.json").string(), true, exported.string()}, &first),
              0);
    ASSERT_EQ(RunCommand({exported.string(), true, ""}, &second), 0);
    std::filesystem::remove(exported);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    // Only the innings and the result have to survive the round trip; the approximations are not
    // compared.
    EXPECT_EQ(a["innings"], b["innings"]);
    EXPECT_EQ(a["result"], b["result"]);
}

TEST(ReplayCommand, UnreadableFiles) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    EXPECT_EQ(RunCommand({"/nonexistent/match.json", false, ""}), 1);
    // Compares the whole list, so a second error line for the same file would fail.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"/nonexistent/match.json: cannot be opened"});
    const auto broken = std::filesystem::temp_directory_path() / "korvalen_replay_broken.json";
    std::ofstream(broken) << "{\"innings\": [{\"team\": \"A\", \"overs\": [{\"over\": 0}]}]}";
    EXPECT_EQ(RunCommand({broken.string(), false, ""}), 1);
    // The capture still holds the error of the first run, so the newest is taken from the back.
    // The over is named by its index, from 0.
    EXPECT_EQ(log.Errors().back(), broken.string() + ": innings 1, over entry 0: no deliveries array");
    std::filesystem::remove(broken);
    engine::Log::SetConsoleEnabled(true);
}
