#pragma once
#include <filesystem>
#include <string_view>

// Where the game's assets/ folder is. Searched in order: the KORVALEN_ASSETS environment
// variable; an assets/ folder beside the executable or up to three levels above it; the source
// tree the game was built from. A folder counts when it holds teams.json or challenges.json, so
// one missing or broken file never moves the other to another folder. A KORVALEN_ASSETS that is
// passed over gets an error line naming the folder used instead; the folder chosen is logged
// once. Shared by every loader of authored data.
class AssetPaths {
public:
    static std::filesystem::path AssetsDir();
    // AssetsDir() / relative.
    static std::filesystem::path Resolve(std::string_view relative);
    // The search itself, for a given environment value (may be null) and executable folder.
    static std::filesystem::path Search(const char* envValue, const std::filesystem::path& exeDir);
};
