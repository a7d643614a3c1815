#pragma once
#include <vector>

namespace engine {
class GameObject;
}

// Lays a panel authored on the 1920-unit-wide reference out across any screen from 16:9 to 20:9
// through its children's anchors. A child anchored at the panel's middle is anchored instead at
// its own place as a fraction of the panel's width, so the extra width of a long phone goes into
// the gaps between the panel's blocks: nothing grows, nothing moves closer, and on a 16:9 screen
// every child stays exactly where it was authored. Children anchored elsewhere (an edge, a
// stretch) already follow the panel's width and are left as they are.
namespace wide_layout {

// A block of a panel that moves as one: the children whose authored x lies in [from, to) keep
// their places relative to one another and move with the block's centre.
struct Column {
    float from, to, centre;
};

// Each distinct place its own block: rows of tiles, a picture and the buttons either side of it.
void Spread(engine::GameObject& panel, float referenceWidth = 1920);
// Children inside one of the columns move with it; the others as with Spread.
void SpreadColumns(engine::GameObject& panel, const std::vector<Column>& columns, float referenceWidth = 1920);
// A box centred in its parent (a card of a panel) made as wide as the parent less the margins it
// was authored with, its own children spread across it.
void Widen(engine::GameObject& box, float parentReferenceWidth = 1920);

}  // namespace wide_layout
