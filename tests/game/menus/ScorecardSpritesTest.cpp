// The sprites the scorecards ask for are made in code: the ball chips' two looks and every team's
// badge. A missing one draws a plain box and logs an error the player's page shows.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
#include "game/economy/GameIcons.h"
#include "game/menus/MenuWidgets.h"
#include "game/scoring/BallImg.h"

TEST(ScorecardSprites, TheChipsAndEveryTeamsBadgeExist) {
    engine::LogCapture log;
    auto& lib = engine::AssetLibrary::Instance();
    lib.Clear();
    BallImg::RegisterSprites();
    menu::RegisterSprites();
    std::vector<std::string> names{"chip_filled", "chip_unfilled"};
    for (const Team* t : TeamsData::Shared()._teams)
        if (!t->_logo.empty()) names.push_back(t->_logo);
    ASSERT_GT(names.size(), 2u) << "the teams have badges";
    for (const std::string& name : names) EXPECT_TRUE(lib.GetSprite(name).texture) << name;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    lib.Clear();
}

// The icons are drawn shapes: each covers some of its square and leaves some of it clear (an
// empty picture or a filled box would draw as a plain rectangle or nothing).
TEST(ScorecardSprites, EveryIconIsAShapeNotABox) {
    auto& lib = engine::AssetLibrary::Instance();
    lib.Clear();
    menu::RegisterSprites();
    for (const char* name : {GameIcons::kCoin, GameIcons::kGear, GameIcons::kSound, GameIcons::kShop, GameIcons::kWheel,
                             GameIcons::kGift, GameIcons::kTrophy, GameIcons::kRate, GameIcons::kPlay, GameIcons::kBat,
                             GameIcons::kStumps, GameIcons::kUmpire, GameIcons::kBall}) {
        const auto tex = lib.GetSprite(name).texture;
        ASSERT_TRUE(tex) << name;
        int solid = 0;
        for (int y = 0; y < tex->Height(); ++y)
            for (int x = 0; x < tex->Width(); ++x) solid += tex->GetPixel(x, y).a > 128;
        const float share = static_cast<float>(solid) / static_cast<float>(tex->Width() * tex->Height());
        EXPECT_GT(share, 0.1f) << name << " is nearly empty";
        EXPECT_LT(share, 0.9f) << name << " is a box";
    }
    lib.Clear();
}
