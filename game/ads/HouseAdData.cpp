/*
 * Supplies three fixed lists of the same four games, one in each record type that the house-ad
 * components hold. Every call builds a new list and returns it by value, so a caller can alter its
 * copy without touching another's. Names and package identifiers are repeated in each list, so a
 * change to a game has to be made in all three.
 */
#include "game/ads/HouseAdData.h"

CV_CustomAdData HouseAdCatalogue::Banners() {
    return {{
        {"Harbour Kites", "games.korvalen.harbourkites", "", {0.20f, 0.55f, 0.85f, 1}},
        {"Tin Lantern Rally", "games.korvalen.tinlantern", "", {0.90f, 0.45f, 0.15f, 1}},
        {"Moss and Marble", "games.korvalen.mossmarble", "", {0.30f, 0.65f, 0.35f, 1}},
        {"Pocket Lighthouse", "games.korvalen.pocketlighthouse", "", {0.85f, 0.75f, 0.20f, 1}},
    }};
}

// Values follow the field order of CVS_AdData: the two empty strings are adImage and
// gameIconImage, and the identifier comes last, whereas Banners has it second.
std::vector<CVS_AdData> HouseAdCatalogue::Promotions() {
    return {
        {"Harbour Kites", "", "", "games.korvalen.harbourkites"},
        {"Tin Lantern Rally", "", "", "games.korvalen.tinlantern"},
        {"Moss and Marble", "", "", "games.korvalen.mossmarble"},
        {"Pocket Lighthouse", "", "", "games.korvalen.pocketlighthouse"},
    };
}

std::vector<HouseAdCatalogue::HouseAd> HouseAdCatalogue::Panel() {
    return {
        {"Harbour Kites", "Fly a kite over the harbour wall", "games.korvalen.harbourkites"},
        {"Tin Lantern Rally", "Race lantern-lit lanes at night", "games.korvalen.tinlantern"},
        {"Moss and Marble", "Roll a marble through the garden", "games.korvalen.mossmarble"},
        {"Pocket Lighthouse", "Keep the light burning till dawn", "games.korvalen.pocketlighthouse"},
    };
}
