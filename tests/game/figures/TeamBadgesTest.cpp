// Every team flies a flag of its own design, drawn in code from its colour: no two teams share a
// design and no flag is a plain box. The pictures are registered under the names the team data
// gives, which every screen showing a team asks for.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/render/AssetLibrary.h"
#include "engine/render/Texture.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
#include "game/figures/TeamBadges.h"

namespace {

// The flag read on a coarse grid, each cell named by the nearest of the flag's three colours
// (the team's, white, the accent): the design with the colours taken out.
std::vector<int> Design(const engine::Texture& flag, const glm::vec4& colour) {
    const std::array<glm::vec3, 3> inks{glm::vec3(colour), glm::vec3(1), glm::vec3(TeamBadges::Accent(colour))};
    std::vector<int> cells;
    for (int y = 2; y < flag.Height(); y += 4)
        for (int x = 2; x < flag.Width(); x += 4) {
            const glm::vec3 p = glm::vec3(flag.GetPixel(x, y)) / 255.0f;
            int best = 0;
            for (int k = 1; k < 3; ++k)
                if (glm::length(p - inks[k]) < glm::length(p - inks[best])) best = k;
            cells.push_back(best);
        }
    return cells;
}

} // namespace

TEST(TeamBadges, EveryTeamFliesAFlagOfItsOwnDesign) {
    auto& lib = engine::AssetLibrary::Instance();
    lib.Clear();
    TeamBadges::Register();
    std::vector<std::vector<int>> designs;
    for (const Team* t : TeamsData::Shared()._teams) {
        const auto flag = lib.GetSprite(t->_flag).texture;
        ASSERT_TRUE(flag) << t->_flag;
        ASSERT_TRUE(lib.GetSprite(t->_logo).texture) << t->_logo;
        ASSERT_TRUE(lib.GetSprite(t->CaptainImg).texture) << t->CaptainImg;
        const glm::vec4 c{t->_teamColor.r, t->_teamColor.g, t->_teamColor.b, 1};
        designs.push_back(Design(*flag, c));
        // Not a plain box: at least two of the colours each cover a tenth of it.
        std::array<int, 3> share{};
        for (int k : designs.back()) ++share[k];
        int shown = 0;
        for (int n : share) shown += n * 10 >= static_cast<int>(designs.back().size());
        EXPECT_GE(shown, 2) << t->_teamName;
    }
    ASSERT_EQ(designs.size(), 10u);
    // Any two flags differ in at least a tenth of their cells.
    for (size_t i = 0; i < designs.size(); ++i)
        for (size_t j = i + 1; j < designs.size(); ++j) {
            size_t differ = 0;
            for (size_t k = 0; k < designs[i].size(); ++k) differ += designs[i][k] != designs[j][k];
            EXPECT_GE(differ * 10, designs[i].size()) << "teams " << i << " and " << j << " look alike";
        }
    lib.Clear();
}
