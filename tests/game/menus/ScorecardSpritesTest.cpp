// The sprites the scorecards ask for are made in code: the ball chips' two looks and every team's
// badge. A missing one draws a plain box and logs an error the player's page shows.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "game/data/Team.h"
#include "game/data/TeamsData.h"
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
