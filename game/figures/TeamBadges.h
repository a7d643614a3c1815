#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}
class Team;

// Each team's pictures, drawn in code from its colour, as the shipped teams have none: a flag of
// its own design (a cross, a saltire, a star on bands, ... one per team), a logo (a shield or a
// roundel in the team's colours; whoever shows it writes the initials over it) and the captain's
// badge (a disc with a C). Registered under the sprite names the team data gives, for every
// screen that shows a team.
class TeamBadges {
public:
    // Registers every team's pictures (drawn on the first call, kept for the next).
    static void Register();
    // "Solvane Comets" -> "SC": the first letter of each of the first three words.
    static std::string Initials(const Team& team);

    // The second colour of a team's pictures beside its own and white: gold on a dark colour,
    // a deep navy on a light one.
    static glm::vec4 Accent(const glm::vec4& teamColour);
    // The number of flag designs; team k flies design k modulo this.
    static constexpr int kFlagDesigns = 10;
    static std::shared_ptr<engine::Texture> Flag(const glm::vec4& colour, int design);
    static std::shared_ptr<engine::Texture> Logo(const glm::vec4& colour, int design);
    static std::shared_ptr<engine::Texture> CaptainBadge(const glm::vec4& colour);
};
