#pragma once
#include <string>

#include "engine/core/Component.h"

// One house ad of the house-ad panel, kept as a component on the panel's objects.
class CustomAd : public engine::Component {
public:
    std::string AdSprite;
    std::string Title;
    std::string Link;  // store package identifier
    std::string TagLine;
};
