#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/demo/DemoProgress.h"

using namespace engine;
namespace fs = std::filesystem;

// The demo's saved counts: each gesture is classified and saved at once, so a store opened
// afresh on the same file (the next run, or a reloaded page) reads them back.
class DemoProgressTest : public ::testing::Test {
protected:
    DemoProgressTest() : runner(engine) {
        Log::SetConsoleEnabled(false);
        dir = fs::temp_directory_path() / ("korvalen-demo-progress-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = dir / "store.db";
        KeyValueStore::SetMain(std::make_unique<KeyValueStore>(path));
        // 400 pixels high: a swipe travels at least 400 * 5 / 100 = 20 pixels.
        engine.System<InputSystem>().SetScreenSize(1000, 400);
        engine.BeginConstruction();
        DemoProgress::Create();
        engine.EndConstruction();
        runner.Step();
    }
    ~DemoProgressTest() override {
        KeyValueStore::SetMain(nullptr);
        fs::remove_all(dir);
        Log::SetConsoleEnabled(true);
    }
    void Gesture(Vec2 from, Vec2 to) {
        auto& in = engine.System<InputSystem>();
        in.InjectPointerDown(from.x, from.y);
        runner.Step();
        in.InjectPointerMove(to.x, to.y);
        runner.Step();
        in.InjectPointerUp(to.x, to.y);
        runner.Step();
    }
    // What a store opened afresh on the file reads: the saved state, not the in-memory one.
    int Saved(const char* key) { return KeyValueStore(path).GetInt(key, 0); }

    LogCapture log;
    Engine engine;
    HeadlessRunner runner;
    fs::path dir, path;
};

TEST_F(DemoProgressTest, EachGestureIsSavedAsATapOrASwipeByHowFarItTravelled) {
    struct Row {
        Vec2 travel;
        int taps, swipes;
    };
    const Row rows[] = {
        {{0, 0}, 1, 0},     // a tap in place
        {{19, 0}, 2, 0},    // just short of the threshold: still a tap
        {{0, 20}, 2, 1},    // exactly the threshold: a swipe
        {{-12, -16}, 2, 2}, // 20 pixels on a diagonal, downwards and to the left
        {{300, 120}, 2, 3}, // a long swipe
    };
    for (const Row& r : rows) {
        Gesture({500, 200}, Vec2(500, 200) + r.travel);
        EXPECT_EQ(Saved("demoTaps"), r.taps) << "after a gesture of " << r.travel.x << "," << r.travel.y;
        EXPECT_EQ(Saved("demoSwipes"), r.swipes) << "after a gesture of " << r.travel.x << "," << r.travel.y;
    }
    EXPECT_TRUE(log.Contains("Demo: swipe 3 saved"));
    EXPECT_FALSE(KeyValueStore::Main().HasPendingChanges());
}

TEST_F(DemoProgressTest, AVisitIsCountedAndSavedAtStartWithTheCountsSoFar) {
    EXPECT_EQ(Saved("demoVisits"), 1);
    EXPECT_TRUE(log.Contains("Demo: visit 1 (so far 0 taps, 0 swipes)"));
    Gesture({100, 100}, {100, 100});
    // The next run: a new store on the same file, a new counter.
    KeyValueStore::SetMain(std::make_unique<KeyValueStore>(path));
    engine.BeginConstruction();
    DemoProgress::Create();
    engine.EndConstruction();
    runner.Step();
    EXPECT_EQ(Saved("demoVisits"), 2);
    EXPECT_TRUE(log.Contains("Demo: visit 2 (so far 1 taps, 0 swipes)"));
}

TEST_F(DemoProgressTest, APressThatStartedBeforeTheCounterIsNotCounted) {
    // A release without a press this counter saw (the finger was down when the scene began).
    engine.System<InputSystem>().InjectPointerUp(10, 10);
    runner.Step();
    KeyValueStore saved(path);
    EXPECT_FALSE(saved.HasKey("demoTaps"));
    EXPECT_FALSE(saved.HasKey("demoSwipes"));
}
