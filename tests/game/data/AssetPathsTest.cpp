/*
 * Checks where AssetPaths::Search finds the data folder: first the environment value passed as its
 * first argument, then folders around the executable, then the assets folder of the source tree.
 * Each test starts from small folder trees under one temporary root, compares the path returned,
 * and reads the captured log to see whether a rejected environment value was reported. Both inputs
 * are plain arguments, so a case needs no change to the process environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/data/AssetPaths.h"

namespace fs = std::filesystem;

namespace {

class AssetPathsTest : public ::testing::Test {
protected:
    AssetPathsTest() {
        engine::Log::SetConsoleEnabled(false);
        root = fs::temp_directory_path() / ("korvalen_assets_" + std::to_string(::getpid()));
        fs::create_directories(root / "env");
        fs::create_directories(root / "game" / "assets");
        fs::create_directories(root / "game" / "build" / "bin");
        // An empty JSON object is enough here, because the search chooses a folder without needing
        // a usable team list inside it.
        std::ofstream(root / "env" / "teams.json") << "{}";
        std::ofstream(root / "game" / "assets" / "teams.json") << "{}";
    }
    ~AssetPathsTest() override {
        fs::remove_all(root);
        engine::Log::SetConsoleEnabled(true);
    }
    engine::LogCapture log;
    fs::path root;
};

} // namespace

TEST_F(AssetPathsTest, EnvironmentWinsWhenItHoldsTheData) {
    EXPECT_EQ(AssetPaths::Search((root / "env").c_str(), root / "game" / "build" / "bin"), root / "env");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetPathsTest, ExecutableFolderAndItsParentsAreSearched) {
    // Neither build/bin nor build has an assets folder, so the walk climbs two levels to game and
    // finds game/assets.
    EXPECT_EQ(AssetPaths::Search(nullptr, root / "game" / "build" / "bin"), root / "game" / "assets");
    // An empty string counts as no environment value, just like null.
    EXPECT_EQ(AssetPaths::Search("", root / "game"), root / "game" / "assets");
}

TEST_F(AssetPathsTest, ABadEnvironmentValueIsReportedAndSkipped) {
    const fs::path bad = root / "nowhere";
    EXPECT_EQ(AssetPaths::Search(bad.c_str(), root / "game" / "build"), root / "game" / "assets");
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"KORVALEN_ASSETS=" + bad.string() + " is not a folder; using " +
                                       (root / "game" / "assets").string()});
}

TEST_F(AssetPathsTest, TheSourceTreeIsTheLastResort) {
    // In env the file lies directly in the folder, not in an assets folder below it, so the walk
    // from there matches nothing.
    EXPECT_EQ(AssetPaths::Search(nullptr, root / "env"), fs::path(KORVALEN_SOURCE_DIR) / "assets");
    EXPECT_TRUE(fs::exists(AssetPaths::Resolve("teams.json")));
}

// One broken or missing data file must not move the other one to another folder: the folder
// holding the good file is kept, and its loader reports the bad one.
TEST_F(AssetPathsTest, AFolderWithABrokenTeamsFileKeepsItsChallenges) {
    const fs::path mine = root / "mine";
    fs::create_directories(mine / "teams.json");  // a folder where the file should be
    std::ofstream(mine / "challenges.json") << "{}";
    EXPECT_EQ(AssetPaths::Search(mine.c_str(), root / "game" / "build"), mine);
    // First teams.json was a folder, now it is absent; challenges.json alone must keep the folder
    // chosen in both states.
    fs::remove_all(mine / "teams.json");
    EXPECT_EQ(AssetPaths::Search(mine.c_str(), root / "game" / "build"), mine);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The same beside the executable: its own challenges, not the source tree's.
    fs::create_directories(root / "exe" / "assets");
    std::ofstream(root / "exe" / "assets" / "challenges.json") << "{}";
    EXPECT_EQ(AssetPaths::Search(nullptr, root / "exe"), root / "exe" / "assets");
}

TEST_F(AssetPathsTest, AnEnvironmentFolderWithoutDataNamesTheFolderUsed) {
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(AssetPaths::Search(empty.c_str(), root / "game" / "build"), root / "game" / "assets");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"KORVALEN_ASSETS=" + empty.string() +
                                                     " holds neither teams.json nor challenges.json; using " +
                                                     (root / "game" / "assets").string()});
}
