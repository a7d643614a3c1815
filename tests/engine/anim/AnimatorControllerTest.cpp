/*
 * Checks how animator controller JSON is read, from both sides. Broken texts go through Parse and
 * must give null and one exact error line, and a path that cannot be opened must fail in the same
 * manner through Load. The shipped controllers must load without errors and declare exactly the
 * parameters listed here, and the fast bowler's run-up must keep the timing that the event tests
 * build on.
 */
#include <gtest/gtest.h>

#include "AnimTestUtil.h"
#include "engine/anim/AnimatorController.h"

using engine::AnimatorController;
using engine::LogCapture;

namespace {

// One broken asset and the whole line it must log. The "t" in each line is the name the test
// passes to Parse.
struct BadCase {
    const char* label;
    const char* json;
    const char* error;  // expected error line
};

// Each text breaks one rule and keeps the rest simple, so that the error is about that rule. For
// example, an event at 1.5 s lies outside a state 1 s long. Several rows leave the length out,
// which is accepted, since their errors are about something else.
const BadCase kBad[] = {
    {"not json", "{", "animator controller t: not valid JSON"},
    {"no states", R"({"states": []})", "animator controller t: at least one state is needed"},
    {"bad type", R"({"parameters": [{"name": "a", "type": "vector"}], "states": [{"name": "S"}]})",
     "animator controller t: unknown parameter type 'vector'"},
    {"zero length", R"({"states": [{"name": "S", "length": 0}]})",
     "animator controller t: state 'S' needs a positive length"},
    {"event past the end", R"({"states": [{"name": "S", "length": 1, "events": [{"name": "e", "time": 1.5}]}]})",
     "animator controller t: event 'e' lies outside state 'S'"},
    {"unknown target", R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "X", "exitTime": 1}]})",
     "animator controller t: transition to unknown state 'X'"},
    {"unknown parameter", R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S",
       "conditions": [{"parameter": "p"}]}]})",
     "animator controller t: condition on unknown parameter 'p'"},
    {"never fires", R"({"states": [{"name": "S"}, {"name": "T"}], "transitions": [{"from": "S", "to": "T"}]})",
     "animator controller t: transition S -> T has neither conditions nor an exit time"},
    {"mode and type disagree", R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "S"}],
       "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "f", "mode": "equals", "value": 1}]}]})",
     "animator controller t: condition on 'f' uses a mode its type does not support"},
    {"length is text", R"({"states": [{"name": "S", "length": "long"}]})", "animator controller t: 'length' must be a number"},
    {"duplicate state", R"({"states": [{"name": "S"}, {"name": "S"}]})", "animator controller t: state 'S' is declared twice"},
};

TEST(AnimatorController, BrokenAssetsAreRefusedWithOneErrorLine) {
    for (const auto& c : kBad) {
        LogCapture log;
        EXPECT_EQ(AnimatorController::Parse(c.json, "t"), nullptr) << c.label;
        // Stops the test here if the count differs, because the next line reads the first entry.
        ASSERT_EQ(log.Errors().size(), 1u) << c.label;
        EXPECT_EQ(log.Errors()[0], c.error) << c.label;
    }
}

TEST(AnimatorController, MissingFileIsAnErrorNotACrash) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("/nonexistent/x.json"), nullptr);
    EXPECT_TRUE(log.Contains("animator controller /nonexistent/x.json: cannot open the file"));
}

// The shipped controllers load cleanly and declare the parameter names game code sets.
struct AssetCase {
    const char* file;
    std::vector<std::string> parameters;
};

TEST(AnimatorController, ShippedControllersDeclareTheGameParameters) {
    const std::vector<AssetCase> cases = {
        {"bowler_fast.json", {"bowl", "WalkBack", "appeal", "Celeberate", "Dissapointment", "C"}},
        {"bowler_spin.json", {"bowl", "WalkBack", "appeal", "Celeberate", "Dissapointment", "C"}},
        {"batsman.json", {"Hit", "HitbyBall", "ready", "right", "run", "move", "shot", "shot_type"}},
        {"fielder.json", {"Catch", "PickUp", "HighPick", "Throw", "underThrow", "dead", "Run"}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto ctl = animtest::LoadAsset(c.file);
        ASSERT_NE(ctl, nullptr) << c.file;
        EXPECT_TRUE(log.Errors().empty()) << c.file;
        // Equal counts together with the lookups below mean that the asset has the listed
        // parameters and no others. A new parameter in an asset therefore needs an entry here.
        EXPECT_EQ(ctl->parameters.size(), c.parameters.size()) << c.file;
        // Lookup is by exact name and gives a negative index when there is none, so odd spellings
        // such as "Celeberate" must stay as the assets have them.
        for (const auto& p : c.parameters) EXPECT_GE(ctl->FindParameter(p), 0) << c.file << " " << p;
    }
    auto bowler = animtest::LoadAsset("bowler_fast.json");
    ASSERT_NE(bowler, nullptr);
    const auto& runUp = bowler->states[bowler->FindState("RunUp")];
    // With the release at 1.3 s of a 2 s clip, a test that stops at 1.6 s is past the event and
    // still inside the state.
    EXPECT_FLOAT_EQ(runUp.length, 2.0f);
    ASSERT_EQ(runUp.events.size(), 1u);
    EXPECT_EQ(runUp.events[0].name, "ThrowBall");
    EXPECT_FLOAT_EQ(runUp.events[0].time, 1.3f);
}

} // namespace
