/*
 * Finds the next free team index in either direction, giving up after one lap.
 */
#include "game/menus/TeamStepper.h"

#include "engine/core/Log.h"

int TeamStepper::Next(int current, int other, int count, int direction) {
    if (count <= 0) {
        engine::Log::Error("Team selection: there are no teams");
        return 0;
    }
    int i = ((current % count) + count) % count;
    // At most one lap: every index is tried once.
    for (int tries = 0; tries < count; ++tries) {
        // The % of a negative number is negative in C++, so count is added: from 0 back among 4,
        // -1 becomes 3.
        i = ((i + direction) % count + count) % count;
        if (i != other) return i;
    }
    engine::Log::Error("Team selection: only one team, nothing to step to");
    return ((current % count) + count) % count;
}
