#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Marks a selectable row of the bowling figures: `id` is the row's index into the card's list of
// bowlers, read when the player picks the row.
class bowlerSelectID : public engine::Component {
public:
    int32_t id = 0;
};
