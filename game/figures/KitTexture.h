#pragma once
#include <memory>
#include <string>

#include "game/figures/TeamKit.h"

namespace engine {
class Texture;
}

// The cloth of a player's shirt, drawn at run time from the team's colours: the body colour,
// side panels and collar in the trim, short sleeves with a cuff band, and the shirt number with
// the player's name on the back. It is laid out for the modelled shirt's wrap (the back in the
// middle half of the width, the torso in the top 80 percent, the sleeves in a strip below).
// Textures are shared while any figure wears them, so re-dressing every ball costs nothing.
class KitTexture {
public:
    struct Settings {
        int size = 256;                 // square texture, pixels
        float nameTop = 0.12f, nameHeight = 0.07f;       // of the texture's height (the torso's 0.8
        float numberTop = 0.215f, numberHeight = 0.25f;  // runs from the collar to the hem)
        float backWidth = 0.3f;         // widest the name may run, of the texture's width
        float panelWidth = 0.035f;      // the side panels, around u 0.17 and 0.83
    };

    // The shirt for a player, its body exactly the kit's shirt colour: `number` on the back (none when not positive) under `name` (upper
    // case; none when empty).
    static std::shared_ptr<engine::Texture> Shirt(const TeamKit& kit, int number, const std::string& name,
                                                  const Settings& settings);
    static std::shared_ptr<engine::Texture> Shirt(const TeamKit& kit, int number, const std::string& name) {
        return Shirt(kit, number, name, Settings{});
    }
    // The number a squad member wears, from his place in the squad (0 based).
    static int ShirtNumber(int squadIndex);
    // The name printed on the back: the last word of the player's name in capitals.
    static std::string BackName(const std::string& playerName);
};
