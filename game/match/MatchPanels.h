#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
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
    // One of the flow's buttons, in the boxes' style, placed by `anchor` and `pos` in `parent`.
    static engine::GameObject* Button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                                      engine::Vec2 pos, const std::string& text, std::function<void()> onClick);
};
