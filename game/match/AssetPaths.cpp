/*
 * Finds the folder that holds the game's data files and joins relative paths onto it. The places
 * are tried in order: the environment variable, the executable's folder and its parents, then a
 * source folder set at build time. A folder counts when it holds teams.json, and AssetsDir keeps
 * the first answer for the run.
 */
#include "game/match/AssetPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

bool HasAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "teams.json", ec);
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

} // namespace

fs::path AssetPaths::Search(const char* env, const fs::path& exeDir) {
    if (env && *env) {
        if (HasAssets(env)) return env;
        engine::Log::Error(std::string("KORVALEN_ASSETS=") + env + " has no teams.json; searching elsewhere");
    }
    fs::path dir = exeDir;
    // From /a/b/c/d this tries d, c, b and a, four folders at most; an empty exeDir skips the
    // loop.
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        if (HasAssets(dir / "assets")) return dir / "assets";
        dir = dir.parent_path();
    }
#ifdef KORVALEN_DEFAULT_SOURCE_DIR
    if (HasAssets(fs::path(KORVALEN_DEFAULT_SOURCE_DIR) / "assets")) return fs::path(KORVALEN_DEFAULT_SOURCE_DIR) / "assets";
#endif
    engine::Log::Error("assets folder not found (set KORVALEN_ASSETS); using ./assets");
    return "assets";
}

fs::path AssetPaths::AssetsDir() {
    // The answer cannot change during a run, and the search logs, so do it once.
    static const fs::path dir = Search(std::getenv("KORVALEN_ASSETS"), ExecutableDir());
    return dir;
}

fs::path AssetPaths::Resolve(std::string_view relative) { return AssetsDir() / fs::path(relative); }
