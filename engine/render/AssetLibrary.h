#pragma once
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

// Named fonts and sprites for the UI drawer. Sprites are registered by the code that makes them
// (generated flags, icons) or read from <assets>/textures/<name>.png on first use; fonts from
// <assets>/fonts/<name>.ttf, the empty name being the shipped UI font (DejaVu Sans). An unknown
// name logs one error line and draws as a plain rectangle (sprites) or in the default font.
class AssetLibrary {
public:
    static AssetLibrary& Instance();

    // The assets/ folder: $KORVALEN_ASSETS, else an assets/ folder in the working directory or up
    // to three levels above it, else the source tree's.
    static std::string AssetsDir();

    void RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture);
    void RegisterSprite(const std::string& name, const engine::Sprite& sprite);
    // The named sprite; a sprite without texture when the name is empty or unknown.
    engine::Sprite GetSprite(const std::string& name);
    std::shared_ptr<Font> GetFont(const std::string& name);
    // Forgets everything (tests).
    void Clear();

private:
    std::map<std::string, engine::Sprite> sprites_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::set<std::string> missing_;
};

} // namespace engine
