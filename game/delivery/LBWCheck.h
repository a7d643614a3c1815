#pragma once
#include "engine/core/Component.h"

namespace engine {
struct Collision;
}

// On a batsman's pad: a ball that strikes the pad before the bat while the batsman stands in line
// with the stumps is out leg before wicket. Any other strike by the ball still counts as hitting
// the batsman.
class LBWCheck : public engine::Component {
public:
    // The batsman stands in line with the stumps now (kept by CheckInLine).
    static inline bool PitchInLine = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
