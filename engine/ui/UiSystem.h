#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class InputSystem;
class LayoutGroup;
class Selectable;

// The engine-owned UI event system and draw-list builder (Engine::System<UiSystem>(); created by
// the first Canvas enabled). Systems that use it from their own hooks (the renderer) look it up
// with Engine::FindSystem: systems must not be created while the engine iterates them.
//
// Each frame, after input is sampled, it lays out the canvases, then delivers the pointer to the
// controls: a press goes to the control under the topmost raycast-catching graphic, a click needs
// the press and the release on the same interactable control, sliders follow a held pointer,
// text fields take focus on a press and typed text while focused. The delivery runs in the
// frame's routine phase (after Update, before LateUpdate) so listeners are free to create objects
// and systems; nothing in it depends on the time scale, so the UI keeps working at time scale 0.
class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    void SampleInput() override;
    void OnSceneUnloading() override;

    // One visited element of the canvases, in draw order.
    struct Node {
        GameObject* object = nullptr;
        UiFrame frame;
        float alpha = 1;            // canvas groups above, multiplied
        bool blocksRaycasts = true;
        float pixelsPerUnit = 1;    // screen pixels per canvas unit here
        int sortingOrder = 0;
    };
    // Every active UI element, back to front (lays out first).
    const std::vector<Node>& Nodes();

    // Lays out the containers whose inputs changed (parents before children); the rest keep
    // what they placed last time. `everything` lays out every live container regardless.
    void UpdateLayout(bool everything = false);
    // Containers laid out by the last UpdateLayout (for tests and the layout benchmark).
    int lastLayoutCount() const { return lastLayoutCount_; }

    // Layout container registry (LayoutGroup::OnEnable/OnDisable).
    void RegisterLayout(LayoutGroup* group);
    void UnregisterLayout(LayoutGroup* group);

    // The topmost graphic catching presses at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    // The control a press at this point would reach (possibly not interactable), or null.
    Selectable* ControlAt(Vec2 screenPoint);
    // An interactive control is at this point of the current engine's screen: a press there works it.
    static bool InteractiveControlAt(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Whether the player can press a control: it lies on the screen, and a press at its centre
    // and at each point half-way from the centre to a corner lands on it through the same
    // raycast the pointer goes through. The one place that decides reachability: the screen
    // check and any tool listing the controls ask here.
    struct ControlReach {
        bool onScreen = false;
        bool reached = false;
        // What took a press instead (null when nothing caught it, or when every press arrived).
        const GameObject* coveredBy = nullptr;
        bool reachable() const { return onScreen && reached; }
    };
    ControlReach Reach(const Selectable& control);

    // Visible widgets back to front, for the renderer. Rebuilt by each call.
    const std::vector<UiDrawItem>& BuildDrawList();
    // The draw list of one world-space canvas, laid out on its surface's pixels (origin at the
    // surface's bottom-left, like the screen's).
    const std::vector<UiDrawItem>& BuildDrawList(const Canvas& worldCanvas);

    // Replaces the text metric used for wrapping and layout (null restores the default).
    void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const { return *measurer_; }

    InputField* focusedInputField() const;
    // Focuses a field (null ends editing of the focused one, which reports its end of edit).
    void SetFocus(InputField* field);

    Vec2 screenSize() const;

    // Canvas registry (Canvas::OnEnable/OnDisable).
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    std::vector<Canvas*> canvases() const;

    // The pointer and keyboard pass (normally queued by SampleInput; callable directly).
    void DeliverInput();

private:
    struct PointerState {
        Ref<Selectable> pressed;
        Vec2 pressPosition{0, 0};
    };
    struct Batch {
        Canvas* canvas;
        int order;
        uint64_t registration;
    };
    // The screen's canvases, or with `surface` the canvases drawn into that world canvas.
    void CollectNodes(const Canvas* surface = nullptr);
    void Visit(GameObject* object, const UiFrame& frame, float alpha, bool blocks, int order, bool batchRoot);
    void DeliverText();
    const std::vector<UiDrawItem>& BuildItems();  // from the collected nodes
    void AddGraphicItems(const Node& node, const std::map<const Graphic*, const Selectable*>& tints);

    InputSystem* input_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<LayoutGroup>> layouts_;
    std::vector<std::pair<int, LayoutGroup*>> layoutPass_;  // depth, group
    int lastLayoutCount_ = 0;
    uint64_t nextRegistration_ = 0;
    std::vector<Node> nodes_;
    std::vector<UiDrawItem> drawList_;
    std::map<int, PointerState> pointers_;
    Ref<InputField> focused_;
    std::shared_ptr<TextMeasurer> measurer_;
    std::shared_ptr<bool> alive_;
};

} // namespace engine
