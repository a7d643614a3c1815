// Korvalen: the game, and its headless tools.
//   korvalen                  play (falls back to the headless demo without a display)
//   korvalen sim [--seed N] [--seconds S]
//   korvalen --screenshot FILE [--frames N] [--size WxH]   render the demo offscreen to a PNG
//   korvalen replay FILE.json [--json] [--export OUT.json]  score a Cricsheet match with the game
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "engine/platform/Runners.h"
#include "engine/store/KeyValueStore.h"
#include "game/scenes/DemoProgress.h"
#include "game/scenes/DemoScene.h"
#include "game/replay/ReplayCommand.h"
#include "game/sim/SimRunner.h"

int main(int argc, char** argv) {
    CLI::App app{"Korvalen: limited-overs cricket"};
    app.require_subcommand(0, 1);

    SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run the game headless on a virtual clock and print its log");
    simCmd->add_option("--seed", sim.seed, "Random seed (same seed, same output)");
    simCmd->add_option("--seconds", sim.seconds, "Virtual seconds to run");

    ReplayCommandOptions replay;
    auto* replayCmd = app.add_subcommand("replay", "Score a Cricsheet JSON match with the game's scorecards");
    replayCmd->add_option("file", replay.file, "Cricsheet JSON file")->required();
    replayCmd->add_flag("--json", replay.json, "Print one JSON object instead of the cards");
    replayCmd->add_option("--export", replay.exportFile, "Also write the innings as the game scored them");

    std::string screenshot, size = "1280x720";
    int frames = 30;
    app.add_option("--screenshot", screenshot, "Render the demo scene offscreen and write this PNG");
    app.add_option("--frames", frames, "Frames to run before the screenshot (60 per second)");
    app.add_option("--size", size, "Screenshot size, WxH");

    CLI11_PARSE(app, argc, argv);

    if (simCmd->parsed()) return RunSim(sim, std::cout);
    if (replayCmd->parsed()) return RunReplay(replay);

    if (!screenshot.empty()) {
        int w = 0, h = 0;
        if (!engine::ParseSize(size, w, h)) {
            std::fprintf(stderr, "--size must look like 1280x720 (got '%s')\n", size.c_str());
            return 2;
        }
        return engine::RenderScreenshot(screenshot, frames, w, h, DemoScene::Build);
    }

    engine::RunOptions play;
    play.headlessFallback = [&] { return RunSim(sim, std::cout); };
    // Progress is saved whenever the game loses focus and when it quits, besides its own save points.
    play.onFocusChanged = [](bool focused) {
        if (!focused) engine::KeyValueStore::SaveMainIfOpen();
    };
    const int rc = engine::RunWindowed(play, [] {
        DemoScene::Build();
        DemoProgress::Create();
    });
    engine::KeyValueStore::SaveMainIfOpen();
    return rc;
}
