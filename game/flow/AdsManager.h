#pragma once
// The advertising front lives with the other ad placements; the match code includes it here.
#include "game/ads/AdsManager.h"
