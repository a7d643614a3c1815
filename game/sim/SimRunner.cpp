/*
 * Runs the ticker scene in its own engine for a fixed virtual time, with log lines diverted from
 * the console to the caller's stream. The console setting is saved first and put back at the end.
 */
#include "game/sim/SimRunner.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/sim/SimTicker.h"

using namespace engine;

int RunSim(const SimOptions& options, std::ostream& out) {
    bool console = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    int sink = Log::AddSink([&out](const LogLine& l) {
        out << (l.level == LogLevel::Error ? "error: " : "") << l.text << '\n';
    });
    {
        // The engine lives in this inner block so that it is torn down before the sink is removed;
        // lines logged during teardown still reach the stream.
        Engine engine;
        // Seeded before the scene loads, because the tickers draw their waits from this generator.
        Random::Seed(options.seed);
        SceneManager::Register(0, {"Sim", [&] {
                                       for (int i = 0; i < options.agents; ++i) {
                                           auto* g = GameObject::Create(fmt::format("Ticker{}", i));
                                           g->AddComponent<SimTicker>()->id = i;
                                       }
                                   }});
        SceneManager::LoadScene(0);
        HeadlessRunner runner(engine, options.frameSeconds);
        runner.RunFor(options.seconds);
        int alive = 0;
        for (auto& o : engine.activeScene().objects())
            if (o->GetComponent<SimTicker>()) ++alive;
        Log::Info(fmt::format("sim done: seed {} seconds {:.1f} frames {} tickers left {}", options.seed,
                              options.seconds, Time::frameCount, alive));
        // The scene's loader captures the options by reference, so it must not outlive this call.
        SceneManager::Unregister(0);
    }
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(console);
    return 0;
}
