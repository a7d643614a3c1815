#pragma once
#include <cstdint>

// The numbers of the scoring engine a designer would tune: the pace of the end-of-delivery
// sequence, the celebrations' lengths, the speed readout's conversion and the rates' resets.
struct ScoreCardManagerSettings {
    // End of a delivery: the pause before anything happens is drawn from this range, seconds.
    float finishWaitMin = 2.5f;
    float finishWaitMax = 3.0f;
    float afterCelebrationWait = 0.5f;  // after milestone celebrations, before the innings-end test
    float inningsEndWait = 0.5f;        // after the innings was ended, before the fade lifts
    float readyPoll = 0.5f;             // how often the next batsman's arrival is checked
    float fadeBeforeNextBall = 1.0f;    // the screen fade shown before the next delivery is asked for
    float afterNextBallWait = 0.5f;     // after asking, before the fade lifts

    // The speed readout: km/h = (release force - speedForceOffset) / speedForceScale
    //                           * speedKmhPerStep + speedKmhBase, so 20 reads 70, 30 reads 150.
    float speedForceOffset = 20.0f;
    float speedForceScale = 10.0f;
    float speedKmhPerStep = 80.0f;
    float speedKmhBase = 70.0f;

    // The value the required rate takes at every change of over and when an innings ends (the
    // computer batsman reads it as "no hurry").
    float requiredRateReset = 20.0f;
    int32_t ballsPerOver = 6;  // legal balls in an over, for the rates and the balls left

    float chipSpacing = 6.0f;  // gap between this-over chips, in canvas units

    // Boundary show: the innings' fours and sixes alone first, then a dance stage or the big screen.
    float boundaryTallyTime = 2.0f;
    float boundaryStageMin = 3.0f;
    float boundaryStageMax = 5.0f;

    // Milestone celebration: fade in, the figure comes on, holds, then all is put back; its event
    // is raised milestoneEventDelay seconds after the milestone.
    float celebrationFadeIn = 0.5f;
    float celebrationEntrance = 1.0f;
    float celebrationHold = 6.5f;
    float milestoneEventDelay = 3.0f;

    // Landmark truck: one landmark every truckLandmarkStep runs; the celebration horn sounds
    // truckHornDelay seconds after the truck appears, which leaves truckHornTime seconds later.
    int32_t truckLandmarkStep = 50;
    float truckHornDelay = 2.0f;
    float truckHornTime = 10.0f;
};
