#pragma once

namespace engine {
class Transform;
}
class MatchManager;

// The match flow's boxes on the match canvas: the pre-match summary with both squads, the toss
// call and result, the intro, the innings summary, the pause box and the match-end box with its
// controls, each button bound to the flow's operation. Everything starts hidden except what the
// flow shows itself.
class MatchPanels {
public:
    static void Build(MatchManager& flow, engine::Transform& canvas);
};
