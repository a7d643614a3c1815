#pragma once
// The practice nets live with the other game modes; the ball includes them here.
#include "game/modes/PracticeManager.h"
