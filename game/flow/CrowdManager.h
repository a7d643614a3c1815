#pragma once
#include "engine/core/Component.h"

// The crowd. The ball raises onHitBoundary when it crosses the rope; the applause that reads it
// grows in this class.
class CrowdManager : public engine::Component {
public:
    static inline bool onHitBoundary = false;
};
