#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The groups overview: every team's name and flag, in tournament order.
class ShowGroups : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> _teamNames;
    std::vector<engine::Ref<engine::Image>> _flags;
    void OnEnable() override;
};
