// The overs panel's choices, and the overs a tool forces on every quick match from the command
// line (`korvalen --overs N`: the browser test's one-over match goes through the menus).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/AppController.h"
#include "game/menus/SelectOvers.h"

TEST(SelectOvers, EachChoiceSetsItsOversUnlessAToolForcedThem) {
    const struct {
        int forced, choice, overs;
    } cases[] = {{0, 0, 2}, {0, 3, 20}, {1, 0, 1}, {1, 3, 1}, {3, 2, 3}};
    engine::Engine e;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forced " << c.forced << ", choice " << c.choice);
        SelectOvers::forcedOvers = c.forced;
        e.BeginConstruction();
        auto* panel = engine::GameObject::Create("Overs")->AddComponent<SelectOvers>();
        e.EndConstruction();
        // Waking, the panel takes its default choice; a forced count holds from the start too.
        EXPECT_EQ(AppController::overs, c.forced > 0 ? c.forced : panel->overTiers[1]);
        panel->PickOvers(c.choice);
        EXPECT_EQ(AppController::overs, c.overs);
    }
    SelectOvers::forcedOvers = 0;
    AppController::overs = 1;
}
