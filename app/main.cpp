// Korvalen: the game, and its headless tools.
//   korvalen                  play (falls back to the headless demo without a display)
//   korvalen sim [--seed N] [--seconds S]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "game/sim/SimRunner.h"

int main(int argc, char** argv) {
    CLI::App app{"Korvalen: limited-overs cricket"};
    app.require_subcommand(0, 1);

    SimOptions sim;
    auto* simCmd = app.add_subcommand("sim", "Run the game headless on a virtual clock and print its log");
    simCmd->add_option("--seed", sim.seed, "Random seed (same seed, same output)");
    simCmd->add_option("--seconds", sim.seconds, "Virtual seconds to run");

    CLI11_PARSE(app, argc, argv);

    if (simCmd->parsed()) return RunSim(sim, std::cout);

    std::puts("No display front end is built yet: running the headless demo.");
    return RunSim(sim, std::cout);
}
