#pragma once
#include <cstdint>
#include <string>

// What `korvalen sim` was asked to run.
struct SimOptions {
    uint64_t seed = 1;
    double seconds = 60.0;     // virtual seconds to run
    double frameSeconds = 1.0 / 60.0;
    int agents = 8;
};
