#pragma once

// A stadium built in code to show the renderer at work until the match scene takes its place:
// the bowl with stands and crowd, the outfield, the pitch with stumps, a batsman, a bowler, the
// fielders, the ball with its trail, and a score bar with text.
class DemoScene {
public:
    // Authors every object into the active scene (call inside a construction pass).
    static void Build();

    // The middle of the pitch between the stumps, in world space (the smoke test looks for its
    // colour where the camera projects it).
    static constexpr float kPitchProbeZ = -2.0f;
};
