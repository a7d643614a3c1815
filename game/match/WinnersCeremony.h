#pragma once
#include "game/match/MatchPresentation.h"

class MatchManager;

// The winners' ceremony at the end of the match, shown by the match flow: the winning team
// celebrating in a line, then their captain stepping out to the cup and lifting it, then the
// fixed view the end box shows over. Hidden until the flow shows it.
class WinnersCeremony {
public:
    static void Build(const MatchPresentation::Settings& settings, MatchManager& flow, MatchPresentation::Built& built);
};
