#pragma once
#include <string>

class Team;

// Each team's pictures, drawn from its colour, as the shipped teams have none: the flag (bands of
// the colour and white), the logo (a disc of the colour in a white ring, the team's initials
// written over it by whoever shows it) and the captain's badge. Registered under the sprite
// names the team data gives, for every screen that shows a team.
class TeamBadges {
public:
    // Registers every team's pictures once; later calls do nothing.
    static void Register();
    // "Solvane Comets" -> "SC": the first letter of each of the first three words.
    static std::string Initials(const Team& team);
};
