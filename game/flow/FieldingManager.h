#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The field placings. The scoring engine picks a random preset at each change of over while the
// computer bowls; the fielders themselves grow in this class.
class FieldingManager : public engine::Component {
public:
    struct Field {
        std::string PresetName;
    };

    std::vector<Field> _fieldingPresets;
    int i = 0;

    void SetFielding(int FieldType) { i = FieldType; }
};
