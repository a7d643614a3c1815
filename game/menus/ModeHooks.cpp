/*
 * Keeps the single shared hook set, created on first use.
 */
#include "game/menus/ModeHooks.h"

ModeHooks& ModeHooks::Current() {
    static ModeHooks hooks;
    return hooks;
}
