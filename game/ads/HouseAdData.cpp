/*
 * Builds the fixed house-ad lists, one for banners and one for the promotion panel. Both name the
 * same four games, so a change of line-up belongs in both.
 */
#include "game/ads/HouseAdData.h"

CV_CustomAdData HouseAdCatalogue::Banners() {
    // Values are matched by position: the store identifier is second here but last in Promotions.
    return {{
        {"Harbour Kites", "games.korvalen.harbourkites", "", {0.20f, 0.55f, 0.85f, 1}},
        {"Tin Lantern Rally", "games.korvalen.tinlantern", "", {0.90f, 0.45f, 0.15f, 1}},
        {"Moss and Marble", "games.korvalen.mossmarble", "", {0.30f, 0.65f, 0.35f, 1}},
        {"Pocket Lighthouse", "games.korvalen.pocketlighthouse", "", {0.85f, 0.75f, 0.20f, 1}},
    }};
}

std::vector<CVS_AdData> HouseAdCatalogue::Promotions() {
    return {
        {"Harbour Kites", "", "", "games.korvalen.harbourkites"},
        {"Tin Lantern Rally", "", "", "games.korvalen.tinlantern"},
        {"Moss and Marble", "", "", "games.korvalen.mossmarble"},
        {"Pocket Lighthouse", "", "", "games.korvalen.pocketlighthouse"},
    };
}
