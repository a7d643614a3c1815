#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BallData;

// The practice nets. In the practice mode a finished ball is handed here instead of to the
// scoring engine; the nets' own handling grows in this class.
class PracticeManager : public engine::Component {
public:
    static inline engine::Event<BallData&> OnPracticeBall;
    static void Onballfinished(BallData& ball) { OnPracticeBall.Raise(ball); }
};
