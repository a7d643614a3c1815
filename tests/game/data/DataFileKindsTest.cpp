// The teams and challenges files under the mistakes a data file can have: each gets its own line,
// naming the file, and the built-in data takes over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "game/data/Challenges.h"
#include "game/data/TeamsData.h"

namespace fs = std::filesystem;

namespace {

// One kind of bad file. `make` gets the test's folder and returns the path to load; it is a
// function because that folder exists only once the fixture has been built, long after the cases
// are registered.
struct FileKind {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    const char* problem;
};

// GoogleTest finds this by argument type and prints the case by name, so it must stay in the
// namespace of FileKind.
void PrintTo(const FileKind& k, std::ostream* os) { *os << k.name; }

class DataFileKinds : public ::testing::TestWithParam<FileKind> {
protected:
    DataFileKinds() {
        engine::Log::SetConsoleEnabled(false);
        // Process id and case name keep parallel runs and different cases apart.
        dir = fs::temp_directory_path() / ("korvalen_kinds_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::create_directories(dir);
    }
    ~DataFileKinds() override {
        fs::remove_all(dir);
        engine::Log::SetConsoleEnabled(true);
    }
    engine::LogCapture log;
    fs::path dir;
};

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// path is returned.
fs::path WriteText(const fs::path& dir, const std::string& text) {
    std::ofstream(dir / "data.json") << text;
    return dir / "data.json";
}

} // namespace

TEST_P(DataFileKinds, TeamsFallBackWithTheirOwnLine) {
    const fs::path file = GetParam().make(dir);
    auto data = TeamsData::Load(file);
    EXPECT_TRUE(data->fallback);
    // Comparing the whole vector also proves that nothing else was logged, neither a second line
    // nor a follow-up error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{file.string() + ": " + GetParam().problem +
                                                     "; using the two built-in teams"});
}

TEST_P(DataFileKinds, ChallengesFallBackWithTheirOwnLine) {
    const fs::path file = GetParam().make(dir);
    const Challenges c = Challenges::Load(file);
    EXPECT_EQ(c._challengeStats.size(), Challenges::kMinimumCount);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{file.string() + ": " + GetParam().problem +
                                                     "; using the built-in challenges"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileKinds,
    ::testing::Values(
        FileKind{"Folder", [](const fs::path& d) { return d; }, "is a folder, not a file"},
        FileKind{"Missing", [](const fs::path& d) { return d / "missing.json"; }, "cannot be opened"},
        FileKind{"Empty", [](const fs::path& d) { return WriteText(d, ""); }, "empty file"},
        FileKind{"WhiteSpace", [](const fs::path& d) { return WriteText(d, "\n  \n"); }, "holds only white space"},
        FileKind{"Device", [](const fs::path&) { return fs::path("/dev/null"); },
                 "not a regular file, and nothing could be read from it"},
        FileKind{"MalformedOnLineThree",
                 [](const fs::path& d) { return WriteText(d, "{\n  \"_teams\": [\n    {\"a\": tru }\n"); },
                 "malformed JSON at line 3, column 14"}),
    [](const auto& info) { return std::string(info.param.name); });
