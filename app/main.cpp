// Korvalen: the game, and its headless tools.
//   korvalen                  play from the splash (falls back to the headless sim without a display)
//   korvalen sim [--seed N] [--seconds S]
//   korvalen --screenshot FILE [--frames N] [--size WxH] [--scene S --panel P]   render offscreen to a PNG
//   korvalen replay FILE.json [--json] [--export OUT.json]  score a Cricsheet match with the game
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "engine/platform/Runners.h"
#include "engine/store/KeyValueStore.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneShots.h"
#include "game/scenes/SplashScene.h"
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
    std::string shotScene = "demo", shotPanel;
    app.add_option("--scene", shotScene, "Scene of the screenshot: demo, splash, menu, practice");
    app.add_option("--panel", shotPanel, "Menu panel opened before the screenshot (mode, team, squad, ...)");

    CLI11_PARSE(app, argc, argv);

    if (simCmd->parsed()) return RunSim(sim, std::cout);
    if (replayCmd->parsed()) return RunReplay(replay);

    if (!screenshot.empty()) {
        int w = 0, h = 0;
        if (!engine::ParseSize(size, w, h)) {
            std::fprintf(stderr, "--size must look like 1280x720 (got '%s')\n", size.c_str());
            return 2;
        }
        GameScenes::Register();
        engine::SceneBuilder shot = DemoScene::Build;
        if (shotScene != "demo" && !(shot = SceneShots::Builder(shotScene, shotPanel))) return 2;
        return engine::RenderScreenshot(screenshot, frames, w, h, shot);
    }

    engine::RunOptions play;
    play.headlessFallback = [&] { return RunSim(sim, std::cout); };
    // Progress is saved whenever the game loses focus and when it quits, besides its own save points.
    play.onFocusChanged = [](bool focused) {
        if (!focused) engine::KeyValueStore::SaveMainIfOpen();
    };
    GameScenes::Register();
    const int rc = engine::RunWindowed(play, SplashScene::Build);
    engine::KeyValueStore::SaveMainIfOpen();
    return rc;
}
