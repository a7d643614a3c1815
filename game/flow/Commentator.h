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
};
