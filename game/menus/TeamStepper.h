#pragma once

// Steps a team index through `count` teams with wrap-around, skipping `other` (the side already
// taken). With fewer than two teams there is nothing to step to: the index stays where it is,
// instead of looking for a free team for ever.
class TeamStepper {
public:
    static int Next(int current, int other, int count, int direction);
};
