#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

class Loading;

// Pieces every game scene authors the same way.
namespace scene_common {
// The team registry (once per run) and the renderer settings of the stored quality level.
void Persistent();
// A camera that clears to the menu colour, for scenes drawn by their UI alone.
void UiCamera();
engine::Canvas* RootCanvas(const std::string& name, int sortingOrder = 0);
// The loading screen, on its own canvas above everything else.
Loading* LoadingScreen();
} // namespace scene_common
