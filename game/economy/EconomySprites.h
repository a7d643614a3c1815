#pragma once
#include <string>
#include <vector>

// The shapes the economy panels draw with, made in code until artists supply pictures: a disc,
// a star, a tick, the wheel's pointer and a wheel face with one coloured sector per prize.
class EconomySprites {
public:
    static constexpr const char* kDisc = "EconomyDisc";
    static constexpr const char* kStar = "EconomyStar";
    static constexpr const char* kTick = "EconomyTick";
    static constexpr const char* kPointer = "EconomyPointer";
    // Registers the fixed shapes once (later calls do nothing).
    static void Register();
    // The face of a wheel of `prizes` sectors, each `anglePerItem` degrees wide clockwise from
    // the top (the remainder of the circle goes to the last sector); registered on first use.
    static std::string WheelFace(int prizes, float anglePerItem);
    // The shop banner's pictures: each bat finish, then each stumps finish, on the cards' ground;
    // registered on first use.
    static std::vector<std::string> ShopBannerPictures();
};
