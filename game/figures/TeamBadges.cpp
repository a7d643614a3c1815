#include "game/figures/TeamBadges.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"

namespace {

// A disc of `fill` in a ring of `ring`, clear outside, with soft edges.
std::shared_ptr<engine::Texture> Roundel(const glm::vec4& fill, const glm::vec4& ring) {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, glm::u8vec4(0));
    t->name = "logo";
    t->wrap = engine::TextureWrap::Clamp;
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float inside = std::clamp(r - d, 0.0f, 1.0f);
            if (inside <= 0) continue;
            glm::vec4 c = d > r * 0.8f ? ring : fill;
            c.a *= inside;
            t->SetPixel(x, y, engine::TextureFactory::ToBytes(c));
        }
    return t;
}

}  // namespace

void TeamBadges::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& lib = engine::AssetLibrary::Instance();
    const glm::vec4 white{1, 1, 1, 1};
    for (const Team* t : TeamsData::Shared()._teams) {
        if (!t) continue;
        const glm::vec4 c{t->_teamColor.r, t->_teamColor.g, t->_teamColor.b, 1};
        if (!t->_flag.empty()) lib.RegisterSprite(t->_flag, engine::TextureFactory::Flag({c, white, c}, t->TeamID % 2 == 0));
        if (!t->_logo.empty()) lib.RegisterSprite(t->_logo, Roundel(c * glm::vec4(0.6f, 0.6f, 0.6f, 1), white));
        if (!t->CaptainImg.empty()) lib.RegisterSprite(t->CaptainImg, engine::TextureFactory::Gradient(c, white));
    }
}

std::string TeamBadges::Initials(const Team& team) {
    std::istringstream words(team._teamName);
    std::string word, out;
    while (words >> word && out.size() < 3) out += char(std::toupper(static_cast<unsigned char>(word[0])));
    return out;
}
