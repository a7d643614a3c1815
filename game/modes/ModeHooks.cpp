/*
 * Holds the one hook set that all callers share, built on first use.
 */
#include "game/modes/ModeHooks.h"

ModeHooks& ModeHooks::Current() {
    static ModeHooks hooks;
    return hooks;
}
