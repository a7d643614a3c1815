#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Spoken commentary. Each Say* plays one line and returns at once; until the clip sets exist the
// lines are only remembered, in order, so the match can be checked line by line.
class Commentator : public engine::Component {
public:
    static inline engine::Ref<Commentator> _instance;

    std::vector<std::string> spoken;

    void Awake() override { _instance = this; }
    void SayNotOut() { spoken.push_back("SayNotOut"); }
    void SayNewBatsman() { spoken.push_back("SayNewBatsman"); }
    // The lines of a finished delivery.
    void SaySix() { spoken.push_back("SaySix"); }
    void SayFour() { spoken.push_back("SayFour"); }
    void SayBowled() { spoken.push_back("SayBowled"); }
    void SayCatch() { spoken.push_back("SayCatch"); }
    void SayLBW() { spoken.push_back("SayLBW"); }
    void SayrunOut() { spoken.push_back("SayrunOut"); }
    void NoBall() { spoken.push_back("NoBall"); }
    void WideBall() { spoken.push_back("WideBall"); }
    void BallMiss() { spoken.push_back("BallMiss"); }
    void SayRun() { spoken.push_back("SayRun"); }
};
