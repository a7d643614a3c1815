#pragma once
#include "game/batting/BattingRig.h"
#include "game/fielding/FieldingRig.h"
#include "game/match/MatchScene.h"
#include "game/scoring/ScoringRig.h"

class MatchManager;
class TossManager;

// Puts the whole match into the match scene: the batting side, the fielding side and the flow
// (scoring, commentary, the match flow and its boxes, the toss, the reactions), each through the
// builder the scene leaves for it.
class MatchSceneRig {
public:
    struct Options {
        // The computer plays both sides and presses the flow's buttons (the headless match).
        bool computerBothSides = false;
        bool characters = true;  // character models (the headless match can go without)
        bool autopilot = false;  // the flow's controls pressed by the autopilot
        bool instantReplay = true;  // wickets and boundaries replayed (not in the headless match)
    };

    // What the last build put into the scene.
    struct Live {
        MatchScene::Parts* parts = nullptr;
        BattingRig::Built batting;
        FieldingRig::Parts fielding;
        ScoringRig::Built scoring;
        MatchManager* flow = nullptr;
        TossManager* toss = nullptr;
    };

    // Sets the scene's batting, fielding and flow builders.
    static void Install(const Options& options);
    static Live& Current();
    // Lets the computer batsman read the delivery from the bowler and the aim marker (the
    // match and the nets both bat against the same bowler).
    static void ConnectComputerBatsman();
    // The bat and the stumps the player chose in the shop, on both batsmen and the striker's stumps.
    static void DressBoughtSkins(const BattingRig::Built& batting, const MatchField::Refs& field);
};
