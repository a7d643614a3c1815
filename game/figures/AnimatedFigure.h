#pragma once

namespace engine {
class Transform;
}

// A character driven through an animated model of its own (a batsman, the bowler). The
// appearance binder asks it for that model to tell whether the figure is mirrored.
class AnimatedFigure {
public:
    virtual ~AnimatedFigure() = default;
    // The animated model, or null while it has none.
    virtual const engine::Transform* AnimatedModel() const = 0;
};
