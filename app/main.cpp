// Korvalen: the game, and its headless tools.
//   korvalen                  play (falls back to the headless demo without a display)
//   korvalen sim [--seed N] [--seconds S]
//   korvalen --screenshot FILE [--frames N] [--size WxH]   render the demo offscreen to a PNG
//   korvalen replay FILE.json [--json] [--export OUT.json]  score a Cricsheet match with the game
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "engine/platform/Runners.h"
#include "game/scenes/DemoScene.h"
#include "game/sim/SimRunner.h"
#include "game/replay/ReplayCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "replay") return RunReplayCommand(argc - 1, argv + 1);
    CLI::App app{"Korvalen: limited-overs cricket"};
    app.require_subcommand(0, 1);

    SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run the game headless on a virtual clock and print its log");
    simCmd->add_option("--seed", sim.seed, "Random seed (same seed, same output)");
    simCmd->add_option("--seconds", sim.seconds, "Virtual seconds to run");

    std::string screenshot, size = "1280x720";
    int frames = 30;
    app.add_option("--screenshot", screenshot, "Render the demo scene offscreen and write this PNG");
    app.add_option("--frames", frames, "Frames to run before the screenshot (60 per second)");
    app.add_option("--size", size, "Screenshot size, WxH");

    CLI11_PARSE(app, argc, argv);

    if (simCmd->parsed()) return RunSim(sim, std::cout);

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
    return engine::RunWindowed(play, DemoScene::Build);
}
