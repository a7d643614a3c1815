#pragma once
#include <functional>
#include <string>

#include "game/delivery/DeliveryRig.h"
#include "game/delivery/StandInStriker.h"
#include "game/match/MatchField.h"

// The match scene (build index 2), authored in code. Build lays the field, then the delivery,
// then hands the scene to the batting, fielding and flow builders; until those sides bring their
// own, stand-ins take their places (a striker who only stands there, a keeper who takes every
// ball, a pacer that asks for the next delivery).
class MatchScene {
public:
    static constexpr int kBuildIndex = 2;

    struct Options {
        int pitch = 1;                 // 0 hard, 1 normal, 2 slow and dusty
        bool broadcastCamera = true;   // false: the camera behind the bowler
        bool computerBowls = true;
        // The bowler the stand-in flow puts on: a bowling style name ("RF", "ROS", ...).
        std::string bowlerStyle = "RF";
        int bowlingForce = 380;
        float swing = 30;              // both swing maxima, percent
        int stadium = -1;              // stadium shown from the start; -1: the match settings' stadium
        int ground = 0;                // outfield look shown from the start
        bool stadiumLooks = true;      // false: stand-in stadiums without pictures (headless matches)
    };

    struct Parts {
        MatchField::Refs field;
        DeliveryRig::Refs delivery;
        Options options;
    };
    using Builder = std::function<void(Parts&)>;

    // The later sides' builders; empty ones build the stand-ins.
    static inline Builder battingBuilder, fieldingBuilder, flowBuilder;

    static Parts Build();
    static Parts Build(const Options& options);
    // Registers the scene under its build index.
    static void Register();
    static void Register(const Options& options);
};
