// Korvalen: the game, and its headless tools.
//   korvalen                  play from the splash (without a display: a short computer-against-computer match)
//   korvalen --play-match     play straight into a quick match against the computer
//   korvalen --practice batting|bowling   play straight into practice in the nets
//            [--overs N] [--computer-both-sides]   ... of N overs, or watch the computer play both sides
//   korvalen --overs N        play from the splash, every quick match N overs a side (tools, the browser test)
//   korvalen sim [--seed N] [--seconds S]   the engine's ticker scene on a virtual clock
//   korvalen sim --match [--overs N] [--seed S] [--teams A,B] [--stadium K] [--pitch K] [--matches K] [--export OUT.json]
//   korvalen --screenshot FILE [--frames N] [--size WxH]   render the match field mid-delivery offscreen to a PNG
//            [--scene match [--camera broadcast|bowler|wide] [--style RF|ROS|...] [--stadium K] [--ground K]]
//            [--scene match --moment six|four|out|wide|noball|ball|intro|openers|dance|winners|cup|replay|skins|toss|tossresult|cheer|bigscreen|overstrip|release|catch|crease [--moment-seed S]]   ... or a moment of a played match
//            [--scene intro|kits]   ... or the team intro, or both teams' kits side by side
//   korvalen --screenshot DIR --scene screens [--size WxH]   every screen through the screen check, pictures in DIR
//   korvalen --screenshot FILE --scene NAME               ... or one of the economy panels
//   korvalen --screenshot FILE --scene splash|menu|practice [--panel P]   ... or a menu screen
//   korvalen replay FILE.json [--json] [--export OUT.json]  score a Cricsheet match with the game
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Runners.h"
#include "engine/ui/ControlMap.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreLock.h"
#include "game/economy/EconomyShowcase.h"
#include "game/data/PlayerStats.h"
#include "game/match/PresentationShowcase.h"
#include "game/menus/GameScenes.h"
#include "game/menus/PracticeScene.h"
#include "game/match/MatchScene.h"
#include "game/menus/MenuSceneServices.h"
#include "game/menus/SceneShots.h"
#include "game/menus/SelectOvers.h"
#include "game/menus/SplashScene.h"
#include "game/stadium/StadiumSet.h"
#include "game/replay/ReplayCommand.h"
#include "game/match/EventShots.h"
#include "game/match/MatchSceneRig.h"
#include "game/data/AppController.h"
#include "game/data/Teams.h"
#include "game/sim/MatchMoments.h"
#include "game/sim/ScreenWalk.h"
#include "game/sim/SimMatch.h"
#include "game/sim/SimRunner.h"

int main(int argc, char** argv) {
    CLI::App app{"Korvalen: limited-overs cricket"};
    app.require_subcommand(0, 1);

    SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run headless on a virtual clock and print the log (the engine's ticker scene, or matches)");
    simCmd->add_option("--seed", sim.seed, "Random seed (same seed, same output)");
    simCmd->add_option("--seconds", sim.seconds, "Virtual seconds to run");
    SimMatchOptions simMatch;
    bool playMatch = false;
    std::string teams;
    simCmd->add_flag("--match", playMatch, "Play whole matches, the computer on both sides");
    simCmd->add_option("--overs", simMatch.overs, "Overs per innings");
    simCmd->add_option("--teams", teams, "The two teams by index, A,B (A is the player's side)");
    simCmd->add_option("--stadium", simMatch.stadium, "Stadium index");
    simCmd->add_option("--pitch", simMatch.pitch, "Pitch: 0 hard, 1 normal, 2 slow and dusty");
    simCmd->add_option("--matches", simMatch.matches, "Matches to play; more than one prints a table of rates");
    simCmd->add_option("--export", simMatch.exportFile, "Write the (first) match as Cricsheet JSON");
    simCmd->add_flag("--player-controls", simMatch.playerControls,
                     "Leave the player's side to its controls (bowl pressed, no swipes)");

    ReplayCommandOptions replay;
    auto* replayCmd = app.add_subcommand("replay", "Score a Cricsheet JSON match with the game's scorecards");
    replayCmd->add_option("file", replay.file, "Cricsheet JSON file")->required();
    replayCmd->add_flag("--json", replay.json, "Print one JSON object instead of the cards");
    replayCmd->add_option("--export", replay.exportFile, "Also write the innings as the game scored them");

    // Play is seeded from the clock so each launch tosses and bowls afresh; --seed replays one.
    std::optional<uint64_t> playSeed;
    app.add_option("--seed", playSeed, "Seed for play (default: from the clock; the log says which)");
    bool directMatch = false;
    app.add_flag("--play-match", directMatch, "Play straight into a quick match against the computer");
    std::string directPractice;
    app.add_option("--practice", directPractice, "Play straight into practice: batting or bowling")
        ->check(CLI::IsMember({"batting", "bowling"}));
    int playOvers = 0;
    bool watchMatch = false;
    app.add_option("--overs", playOvers, "Overs per innings: of the direct match, or of every quick match from the menus");
    app.add_flag("--computer-both-sides", watchMatch, "With --play-match: the computer plays both sides and the boxes");
    std::string playTeams;
    app.add_option("--teams", playTeams, "With --play-match: the player's team and the computer's, by index, A,B");
    std::string screenshot, size = "1280x720";
    int frames = 30;
    app.add_option("--screenshot", screenshot, "Render a scene offscreen (the match field unless --scene) and write this PNG");
    app.add_option("--frames", frames, "Frames to run before the screenshot (60 per second)");
    app.add_option("--size", size, "Screenshot size, WxH");
    std::string scene = "match", camera = "broadcast", panel;
    MatchScene::Options match;
    app.add_option("--scene", scene, "With --screenshot: match, splash, menu, practice, intro, kits, or an economy panel "
                                     "(shop, spin, spinprize, daily, dailycountdown, interstitial, rewarded, chance, rate)");
    app.add_option("--camera", camera, "Match camera: broadcast, bowler, or wide (the whole ground from above)");
    app.add_option("--stadium", match.stadium, "With --scene match: the stadium shown");
    app.add_option("--ground", match.ground, "With --scene match: the outfield look (0 stripes, 1 squares)");
    app.add_option("--style", match.bowlerStyle, "Match bowler's style (RF, RMF, LF, LMF, LOS, ROS, LLS, RLS)");
    app.add_option("--panel", panel, "With --scene menu: the menu panel opened first (mode, team, squad, ...)");
    MatchMomentOptions moment;
    app.add_option("--moment", moment.moment, "With --scene match: a moment of a played match (six, four, out, wide, noball, "
                                               "ball, intro, openers, dance, winners, cup, skins, toss, tossresult, cheer, bigscreen, replay, overstrip, release, catch, crease)");
    app.add_option("--moment-seed", moment.seed, "With --moment: the match's seed");

    CLI11_PARSE(app, argc, argv);

    if (simCmd->parsed() && playMatch) {
        simMatch.seed = sim.seed;
        if (!teams.empty() && std::sscanf(teams.c_str(), "%d,%d", &simMatch.teamA, &simMatch.teamB) != 2) {
            std::fprintf(stderr, "--teams must look like 0,1 (got '%s')\n", teams.c_str());
            return 2;
        }
        return RunSimMatch(simMatch, std::cout);
    }
    if (simCmd->parsed()) return RunSim(sim, std::cout);
    if (replayCmd->parsed()) return RunReplay(replay);

    if (!screenshot.empty()) {
        int w = 0, h = 0;
        if (!engine::ParseSize(size, w, h)) {
            std::fprintf(stderr, "--size must look like 1280x720 (got '%s')\n", size.c_str());
            return 2;
        }
        if (scene == "screens") {
            // Every screen through the screen check, with a picture of each in the folder given.
            ScreenWalkOptions walk;
            std::erase(walk.sizes, std::pair{w, h});
            walk.sizes.insert(walk.sizes.begin(), {w, h});
            walk.picturesDir = screenshot;
            std::filesystem::create_directories(screenshot);
            return WalkScreens(walk, std::cout).findings == 0 ? 0 : 1;
        }
        if (scene == "match" && !moment.moment.empty()) {
            moment.path = screenshot;
            moment.width = w;
            moment.height = h;
            moment.broadcastCamera = camera != "bowler";
            return RenderMatchMoment(moment);
        }
        if (scene == "match") {
            match.broadcastCamera = camera != "bowler";
            engine::Random::Seed(1);  // the same delivery in every screenshot
            // A bowler of the style's usual pace (the stand-in flow reports an unknown style).
            if (auto type = ParseBowlerType(match.bowlerStyle))
                match.bowlingForce = IsSpin(*type) ? 270
                                     : (*type == PlayerStats::BowlerType::RMF || *type == PlayerStats::BowlerType::LMF) ? 320
                                                                                                                       : 380;
            return engine::RenderScreenshot(screenshot, frames, w, h, [&] {
                // The players are dressed from the team registry, as in the game's own match.
                if (!Teams::instance) engine::GameObject::Create("Teams")->AddComponent<Teams>();
                auto parts = MatchScene::Build(match);
                if (camera == "wide") StadiumSet::AddWideCamera(parts.field.broadcastCamera, parts.field.bowlerEndCamera);
            });
        }
        if (scene == "intro" || scene == "kits")
            return engine::RenderScreenshot(screenshot, frames, w, h, [&] { PresentationShowcase::Build(scene); });
        engine::SceneBuilder build;
        if (scene == "splash" || scene == "menu" || scene == "practice") {
            GameScenes::Register();
            if (!(build = SceneShots::Builder(scene, panel))) return 2;
        } else {
            build = EconomyShowcase::For(scene);
            if (!build) {
                std::fprintf(stderr, "--scene: no scene called '%s'\n", scene.c_str());
                return 2;
            }
        }
        return engine::RenderScreenshot(screenshot, frames, w, h, build);
    }

#ifndef __EMSCRIPTEN__
    // One running game per store: a second copy says why and does not start (the browser page
    // already lets one tab at a time start).
    engine::StoreLock oneCopy(engine::KeyValueStore::DefaultPath());
    if (oneCopy.HeldElsewhere()) {
        engine::Log::Error(oneCopy.Refusal());
        return 3;
    }
    // (The browser build shows the demo stadium, whose picture its tests compare with the native one.)
    engine::Log::Info("play seed " + std::to_string(engine::Random::SeedForPlay(playSeed, engine::Random::ClockNanos())));
#endif
    engine::RunOptions play;
    // Without a display: a short match, the computer on both sides, with its cards and result.
    play.headlessFallback = [&] {
        SimMatchOptions quick;
        quick.seed = sim.seed;
        return RunSimMatch(quick, std::cout);
    };
    // Progress is saved whenever the game loses focus and when it quits, besides its own save points.
    play.onFocusChanged = [](bool focused) {
        if (!focused) engine::KeyValueStore::SaveMainIfOpen();
        engine::AdSdk::WindowFocusChanged(focused);
    };
    // The match is scene 2 of the game's scenes; a test script driving the window from outside can
    // ask for the controls' places on screen. The browser build plays the same game from the same
    // splash (its page sets KORVALEN_CONTROLS_FILE when asked to, for the browser test).
    GameScenes::Register();
    // The menus take stakes, pay through the coin store and show the ads (the gate included).
    if (!directMatch) MenuSceneServices::Install();
    MatchSceneRig::Options rig;
    rig.computerBothSides = rig.autopilot = watchMatch;
    MatchSceneRig::Install(rig);
    MatchScene::Register();
    if (playOvers > 0) AppController::overs = SelectOvers::forcedOvers = playOvers;
    if (!playTeams.empty()) {
        int a = -1, b = -1;
        if (std::sscanf(playTeams.c_str(), "%d,%d", &a, &b) != 2 || a < 0 || b < 0 || a == b) {
            std::fprintf(stderr, "--teams must be two different team indices like 1,0 (got '%s')\n", playTeams.c_str());
            return 2;
        }
        AppController::T1 = a;
        AppController::T2 = b;
    }
    const char* controlsFile = std::getenv("KORVALEN_CONTROLS_FILE");
    if (!directPractice.empty()) {
        AppController::mode = AppController::kPractice;
        AppController::trainingtype = directPractice == "bowling" ? 1 : 0;
    }
    const int rc = engine::RunWindowed(play, [controlsFile, playMatch = directMatch, practice = !directPractice.empty()] {
        if (playMatch) MatchScene::Build();
        else if (practice) PracticeScene::Build();
        else SplashScene::Build();
        if (controlsFile && *controlsFile) {
            engine::GameObject* probe = engine::GameObject::Create("ControlMap");
            engine::DontDestroyOnLoad(probe);
            probe->AddComponent<engine::ControlMapWriter>()->path = controlsFile;
        }
        EventShots::InstallFromEnvironment();  // moments of play, and pictures of them, for watching tools
    });
    engine::KeyValueStore::SaveMainIfOpen();
    return rc;
}
