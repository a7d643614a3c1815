#include "game/data/AssetPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// A folder holding either data file is an assets folder. Both count: a folder whose teams file is
// missing or broken is still the one the challenges come from, and each loader reports its own
// file, rather than the search moving every file to some other folder without a word.
bool HasAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "teams.json", ec) || fs::is_regular_file(dir / "challenges.json", ec);
}

fs::path SearchFrom(const fs::path& exeDir) {
    fs::path dir = exeDir;
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        if (HasAssets(dir / "assets")) return dir / "assets";
        dir = dir.parent_path();
    }
#ifdef KORVALEN_DEFAULT_SOURCE_DIR
    if (HasAssets(fs::path(KORVALEN_DEFAULT_SOURCE_DIR) / "assets")) return fs::path(KORVALEN_DEFAULT_SOURCE_DIR) / "assets";
#endif
    return {};
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

} // namespace

fs::path AssetPaths::Search(const char* env, const fs::path& exeDir) {
    if (env && *env && HasAssets(env)) return env;
    fs::path found = SearchFrom(exeDir);
    const bool none = found.empty();
    if (none) found = "assets";
    if (env && *env) {
        std::error_code ec;
        const char* why = fs::is_directory(env, ec) ? " holds neither teams.json nor challenges.json"
                                                    : " is not a folder";
        engine::Log::Error(std::string("KORVALEN_ASSETS=") + env + why + "; using " + found.string());
    } else if (none) {
        engine::Log::Error("assets folder not found (set KORVALEN_ASSETS); using ./assets");
    }
    return found;
}

fs::path AssetPaths::AssetsDir() {
    // The answer cannot change during a run, and the search logs, so do it once.
    static const fs::path dir = [] {
        fs::path d = Search(std::getenv("KORVALEN_ASSETS"), ExecutableDir());
        engine::Log::Info("assets: " + d.string());
        return d;
    }();
    return dir;
}

fs::path AssetPaths::Resolve(std::string_view relative) { return AssetsDir() / fs::path(relative); }
