#include "CoreFixture.h"

#include "engine/core/EngineSystem.h"

using namespace engine;

namespace {
struct Late : EngineSystem {
    int renders = 0;
    void Render() override { ++renders; }
};
// Creates another engine-owned system from inside its own hook, as a UI click handler may.
struct Spawner : EngineSystem {
    void AfterUpdate() override { Engine::Get().System<Late>(); }
};
} // namespace

TEST_F(CoreTest, SystemsAddedDuringAHookJoinTheLoopSafely) {
    engine.System<Spawner>();
    runner.Step(3);
    ASSERT_NE(engine.FindSystem<Late>(), nullptr);
    EXPECT_EQ(engine.FindSystem<Late>()->renders, 3) << "joins in the frame it was created";
}
