/*
 * Looks up sprites and fonts by name, loading each from the assets folder on first use and
 * answering from a map afterwards. Failed lookups are stored too, so a file added later is not
 * noticed until Clear. Registering a sprite replaces whatever its name held, a remembered miss
 * included, but sprites already handed out are copies and stay as they were.
 */
#include "engine/render/AssetLibrary.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

AssetLibrary& AssetLibrary::Instance() {
    static AssetLibrary library;
    return library;
}

std::string AssetLibrary::AssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("KORVALEN_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path dir = fs::current_path(ec);
    for (int up = 0; up <= 3 && !ec; ++up) {
        // The fonts folder must be there too, so an unrelated assets folder does not end the
        // search. From /a/b/c the loop tests that folder, /a/b, /a and the root.
        if (fs::exists(dir / "assets" / "fonts", ec)) return (dir / "assets").string();
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
#ifdef KORVALEN_RENDER_SOURCE_DIR
    return std::string(KORVALEN_RENDER_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

void AssetLibrary::RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture) {
    engine::Sprite s;
    s.texture = std::move(texture);
    sprites_[name] = s;
}

void AssetLibrary::RegisterSprite(const std::string& name, const engine::Sprite& sprite) { sprites_[name] = sprite; }

engine::Sprite AssetLibrary::GetSprite(const std::string& name) {
    if (name.empty()) return {};
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    const fs::path path = fs::path(AssetsDir()) / "textures" / (name + ".png");
    std::error_code ec;
    engine::Sprite s;
    if (fs::exists(path, ec)) {
        s.texture = Texture::LoadPng(path.string());
    } else if (missing_.insert("sprite:" + name).second) {
        Log::Error(fmt::format("UI: no sprite named '{}'", name));
    }
    sprites_[name] = s;
    return s;
}

std::shared_ptr<Font> AssetLibrary::GetFont(const std::string& name) {
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    const std::string file = name.empty() ? "DejaVuSans" : name;
    auto font = Font::Load((fs::path(AssetsDir()) / "fonts" / (file + ".ttf")).string());
    // The test for an empty name ends the recursion: if the default font itself fails to load,
    // null is stored and returned.
    if (!font && !name.empty()) {
        if (missing_.insert("font:" + name).second)
            Log::Error(fmt::format("UI: no font named '{}', using the default font", name));
        font = GetFont("");
    }
    fonts_[name] = font;
    return font;
}

void AssetLibrary::Clear() {
    sprites_.clear();
    fonts_.clear();
    missing_.clear();
}

} // namespace engine
