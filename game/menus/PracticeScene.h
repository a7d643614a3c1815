#pragma once

// Scene 3: endless batting or bowling practice in the nets, with the match's own field, bowler,
// ball, batsman, bat and controls, and the keyboard bowling machine.
class PracticeScene {
public:
    // The practice ball's template: the match ball under the name practice looks for.
    static constexpr const char* kBallTemplate = "TrainingBall";

    struct Settings {
        // The net: half its width, its height, how far it runs up the pitch from its back, and
        // how far behind the striker's stumps that back hangs.
        float netHalfWidth = 2.2f;
        float netHeight = 3.4f;
        float netLength = 14.0f;
        float netBehindStumps = 3.0f;
        // The machine stands this far behind the bowler's stumps, releases at this height, and
        // aims at a target this far down the pitch from it. The heights its rule raises that
        // target to are then angles of two degrees for a quick ball and up to about twenty for
        // a lob, so that every setting from six tenths up reaches the bat: the quick ones pitch
        // short of the batsman and come up into it (at 40 m full force pitched at his feet and
        // six and seven tenths flew over his head), the slow ones come on as full tosses. Below
        // six tenths the ball dies on the pitch.
        float machineBehindStumps = 1.5f;
        float machineReleaseHeight = 1.6f;
        float machineX = 0.0f;
        float machineTargetDistance = 100.0f;
        // The throwing rig: its ball is held at point, this far to the off side of the striker's
        // crease and this high, and thrown to the keeper's spot this far behind his stumps.
        float throwFromOffSide = 20.0f;
        float throwHandHeight = 1.5f;
        float keeperBehindStumps = 2.0f;
    };

    static void Build();
    static void BuildWith(const Settings& settings);
};
