/*
 * Checks the recorder that turns what is seen in a match into named moments. Hand-made before and
 * after snapshots test which moments a change gives, and short lists test how the wanted kinds are
 * parsed. The last test plays a whole match without a screen, lets the recorder write its text
 * file, and reads it back line by line through small helpers. The lines are then checked for order
 * against the last release and counted against the deliveries the game itself reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/AppController.h"
#include "game/match/EventShots.h"
#include "game/match/MatchAutopilot.h"
#include "game/match/MatchSceneRig.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchScene.h"
#include "game/scoring/ScoreCardManager.h"
#include "game/events/DeliveryEvents.h"

using namespace engine;
namespace fs = std::filesystem;
using Seen = EventShots::Seen;

namespace {

TEST(EventShotsMoments, EachRisingSightIsOneMomentAndNothingElseIs) {
    // Each state is copied from an earlier one because sights pile up during a delivery: a hit
    // still has the swing set. So only a sight that is new between the two states may give a
    // moment.
    Seen none;
    Seen swing;
    swing.swinging = true;
    Seen hit = swing;
    hit.hit = true;
    Seen caught = hit;
    caught.caught = true;
    Seen thrown = hit;
    thrown.thrown = true;
    Seen taken = thrown;
    taken.keeperHas = true;
    Seen gathered;  // the keeper takes a delivery nobody threw
    gathered.keeperHas = true;
    Seen coin;
    coin.coinFlying = true;
    struct Case {
        const char* what;
        Seen before, now;
        // Order counts here, as vectors are compared element by element: a swing and hit in one
        // frame must give the shot first.
        std::vector<std::string> moments;
    } cases[] = {
        {"nothing happens", none, none, {}},
        {"the swing starts", none, swing, {"shot"}},
        {"the swing goes on", swing, swing, {}},
        {"the bat meets the ball", swing, hit, {"hit", "timing"}},
        {"swing and hit in one frame", none, hit, {"shot", "hit", "timing"}},
        {"the catch", hit, caught, {"catch"}},
        {"the throw", hit, thrown, {"throw"}},
        {"the keeper takes the throw", thrown, taken, {"keeper"}},
        {"the keeper takes a delivery", none, gathered, {}},
        {"the coin goes up", none, coin, {"toss"}},
        {"the coin lands", coin, none, {}},
        {"a new ball clears every sight", taken, none, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EventShots::Moments(c.before, c.now), c.moments) << c.what;
    // The fielding moments are too small to see from the field camera, the shot's direction is
    // read from above; the rest are seen through the field camera.
    using View = EventShots::View;
    for (const char* k : EventShots::kKinds) {
        // Copied into a string so that == compares the text and not pointers. A kind not named
        // below is expected in the field view.
        const std::string kind = k;
        const View want = kind == "catch" || kind == "throw" || kind == "keeper" ? View::Close
                          : kind == "hit"                                         ? View::Above
                                                                                  : View::Field;
        EXPECT_EQ(EventShots::ViewFor(kind), want) << kind;
    }
}

TEST(EventShotsKinds, AListOfKnownKindsWithSpacesAndUnknownOnesSkippedWithAnErrorLine) {
    LogCapture log;
    struct Case {
        const char* list;
        std::set<std::string> kinds;
        size_t errors;
    } cases[] = {
        {"catch,throw,keeper", {"catch", "throw", "keeper"}, 0},
        {" catch , toss,,", {"catch", "toss"}, 0},
        {"", {}, 0},
        {"catch,bowled,timing", {"catch", "timing"}, 1},
        {"CATCH", {}, 1},  // kinds are the events file's own words
    };
    for (const Case& c : cases) {
        // Without this the errors would add up across rows, and "CATCH" would count 2 instead of
        // 1.
        log.Clear();
        EXPECT_EQ(EventShots::ParseKinds(c.list), c.kinds) << c.list;
        EXPECT_EQ(log.Errors().size(), c.errors) << c.list;
    }
}

// A file that cannot be opened gives an empty list, which the match test stops on.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Finds " key=" with its leading space, so "t" does not match the end of a longer key. In "shot
// t=12.5 grade=PERFECT" the match is at 4, the value starts at 4 + 1 + 2 = 7 and ends before the
// space at 11. For the last field no space is found and substr runs to the end of the line. A
// missing key gives an empty string.
std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// Searching backwards from position 0 can match only at the start. The added space keeps a kind
// from matching a longer word.
bool Is(const std::string& line, const char* kind) { return line.rfind(std::string(kind) + " ", 0) == 0; }

// A headless match of two overs, the computer on both sides, watched: every delivery's release
// is written, each shot comes after a release with the computer's grade, each hit after its shot,
// a keeper's take of a throw only after a throw, the toss once before play; pictures are asked
// for only up to the cap (headless there is no frame, so each request ends in an error line).
TEST(EventShotsMatch, AWatchedHeadlessMatchWritesItsMomentsInPlayOrder) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // The process id keeps test runs at the same time from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("korvalen-events-" + std::to_string(::getpid()) + ".txt");
    fs::remove(file);
    int deliveries = 0;
    {
        // The engine and runner end with this block, before the file is read. What is needed
        // afterwards is declared outside it.
        Engine engine;
        HeadlessRunner runner(engine);
        // A fixed seed makes the random draws start the same on each run.
        Random::Seed(5);
        Time::timeScale = 1;
        // Keeps the match off the stored data on disk; the store is taken out again before the
        // engine goes.
        KeyValueStore::SetMain(KeyValueStore::InMemory());
        Network::SetReachable(false);
        AppController::ResetToDefaults();
        AppController::mode = AppController::kQuickPlay;
        AppController::overs = 2;
        MatchSceneRig::Options o;
        o.computerBothSides = o.autopilot = true;
        o.characters = false;
        MatchSceneRig::Install(o);
        MatchScene::Register();
        GameObject* g = GameObject::Create("Watcher");
        // The watcher is made before the match scene is loaded, so it has to survive the scene
        // change.
        DontDestroyOnLoad(g);
        auto* shots = g->AddComponent<EventShots>();
        shots->eventsPath = file.string();
        shots->pictureDir = fs::temp_directory_path().string();
        // Only releases are pictured, so the file numbers checked below run 1, 2, 3 with the first
        // releases.
        shots->pictureKinds = {"release"};
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        runner.Step(1);
        auto token = DeliveryEvents::OnBallFinished.Add([&](BallData&) { ++deliveries; });
        MatchManager* flow = MatchSceneRig::Current().flow;
        ASSERT_NE(flow, nullptr);
        auto* pilot = flow->gameObject()->GetComponent<MatchAutopilot>();
        ASSERT_NE(pilot, nullptr);
        while (!pilot->finished && Time::time < 3000) runner.Step(1);
        // The listener refers to a local counter, so it must not outlive this test.
        DeliveryEvents::OnBallFinished.Remove(token);
        // The loop also gives up at 3000 seconds of game time; this tells a finished match from
        // one that ran out of time.
        EXPECT_TRUE(pilot->finished);
        EXPECT_EQ(shots->Count("release"), deliveries);
        KeyValueStore::SetMain(nullptr);
    }
    Log::SetConsoleEnabled(true);

    const auto lines = Lines(file);
    fs::remove(file);
    ASSERT_FALSE(lines.empty());
    // The first innings bowls its twelve legal balls at least; a chase may end sooner.
    ASSERT_GE(deliveries, 12);
    int releases = 0, tosses = 0, pictures = 0, shots = 0, hits = 0;
    // The last two flags are cleared by each release, so a shot or throw from an earlier ball
    // cannot vouch for a later hit or keeper line.
    bool released = false, shotSinceRelease = false, thrownSinceRelease = false;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Field(line, "t").empty());
        if (Is(line, "toss")) {
            ++tosses;
            EXPECT_EQ(releases, 0);
        } else if (Is(line, "release")) {
            ++releases;
            released = true;
            shotSinceRelease = thrownSinceRelease = false;
            EXPECT_EQ(Field(line, "ai"), "1");
        } else if (Is(line, "shot")) {
            ++shots;
            EXPECT_TRUE(released);
            shotSinceRelease = true;
            EXPECT_EQ(Field(line, "grade"), "PERFECT");
            // stod throws on an empty string, so a shot line without this field fails the test
            // too.
            const double after = std::stod(Field(line, "after"));
            EXPECT_GT(after, 0.0);
            EXPECT_LT(after, 1.5);
            EXPECT_NE(Field(line, "dir"), "none");
        } else if (Is(line, "hit")) {
            ++hits;
            EXPECT_TRUE(shotSinceRelease);
        } else if (Is(line, "throw")) {
            thrownSinceRelease = true;
        } else if (Is(line, "keeper")) {
            EXPECT_TRUE(thrownSinceRelease);
        } else if (Is(line, "picture")) {
            ++pictures;
            EXPECT_NE(Field(line, "file").find("release-" + std::to_string(pictures) + ".png"), std::string::npos);
        }
    }
    EXPECT_EQ(releases, deliveries);
    EXPECT_EQ(tosses, 1);
    EXPECT_EQ(shots, releases);  // the computer plays at every ball
    EXPECT_GT(hits, 0);
    // At least twelve balls were released, so three pictures means the cap held.
    EXPECT_EQ(pictures, 3);
    int dropped = 0;
    // Each matching error adds 1 and other errors add 0, so unrelated ones do not disturb the
    // count.
    for (const auto& e : log.Errors()) dropped += e.find("no frame to capture") != std::string::npos;
    EXPECT_EQ(dropped, 3);
}

}  // namespace
