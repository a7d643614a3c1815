#pragma once

// The game's icons, drawn in code: white or grey shapes that the widget showing them tints (a
// coin in gold, a button's icon in its label's colour, a shop item in its skin's colour).
class GameIcons {
public:
    static constexpr const char* kCoin = "IconCoin";        // a coin with a star struck in it
    static constexpr const char* kGear = "IconGear";        // settings
    static constexpr const char* kSound = "IconSound";      // a speaker sounding
    static constexpr const char* kShop = "IconShop";        // a shopping bag
    static constexpr const char* kWheel = "IconWheel";      // a prize wheel
    static constexpr const char* kGift = "IconGift";        // a wrapped present (daily rewards)
    static constexpr const char* kTrophy = "IconTrophy";    // a cup (career, tournaments)
    static constexpr const char* kRate = "IconRate";        // a star (rate us)
    static constexpr const char* kPlay = "IconPlay";        // a play triangle
    static constexpr const char* kBat = "IconBat";          // the shop's bats
    static constexpr const char* kStumps = "IconStumps";    // the shop's stumps
    static constexpr const char* kUmpire = "IconUmpire";    // the shop's umpires: a hat over a coat
    // The one icon in its own colours, shown untinted: a red ball with its white seam.
    static constexpr const char* kBall = "IconBall";
    // Registers every icon (drawn once, registered again on each call: the library may have
    // been cleared since).
    static void Register();
};
