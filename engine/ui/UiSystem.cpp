/*
 * Runs the UI for a frame: lays out the containers, flattens the canvases into a back-to-front
 * node list, and derives both the draw list and hit testing from that list, so what is drawn last
 * is hit first. SampleInput updates the layout and queues DeliverInput, which turns pointer
 * samples into press, drag, release and click calls and then passes typing to the focused field.
 * Between frames, pointers_ remembers which control each pointer holds and focused_ the field
 * being edited. Raycasts and draw-list builds refill nodes_, so references into it must not be
 * kept across those calls.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Alpha and raycast blocking of the canvas groups strictly above `object`.
void GroupsAbove(const GameObject& object, float& alpha, bool& blocks) {
    std::vector<const CanvasGroup*> chain;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) chain.push_back(g);
    alpha = 1;
    blocks = true;
    // Applied from the outermost group inwards, so a group that ignores its parents discards what
    // was gathered so far. Groups of 0.5, then 0.8 ignoring parents, then 0.5 give 0.4, not 0.2.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const CanvasGroup* g = *it;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
}

// Listeners run inside these control calls. One that throws is logged and the pass goes on, so a
// fault in one handler never ends the game or leaves a press half delivered.
template <class F>
void Guarded(const Component* control, const char* what, F&& call) {
    auto name = [control] {
        return control && control->gameObject() ? control->gameObject()->name : std::string("?");
    };
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("UI: " + std::string(what) + " on '" + name() + "' threw: " + e.what());
    } catch (...) {
        Log::Error("UI: " + std::string(what) + " on '" + name() + "' threw");
    }
}

} // namespace

UiSystem::UiSystem()
    : measurer_(std::make_shared<FixedAdvanceTextMeasurer>()), alive_(std::make_shared<bool>(true)) {
    // Created here so the input system precedes this one in the frame's input phase.
    if (Engine* e = Engine::Current()) input_ = &e->System<InputSystem>();
    // Containers enabled before any canvas made this system join now.
    for (auto& r : LayoutGroup::WaitingForUi())
        if (LayoutGroup* l = r.Get()) RegisterLayout(l);
    LayoutGroup::WaitingForUi().clear();
}

UiSystem::~UiSystem() = default;

// The fallback matches UiGeometry::ScreenSize, so layout and hit testing agree when there is no
// input system.
Vec2 UiSystem::screenSize() const { return input_ ? input_->screenSize() : Vec2(1920, 1080); }

void UiSystem::SampleInput() {
    // Layout changes only rectangles and calls no game code, so it can run inside the hook.
    UpdateLayout();
    if (!input_) return;
    // Tracked pointers count even when no samples are left, because a pointer that vanished still
    // owes its control a release.
    if (input_->pointers().empty() && pointers_.empty() && !focused_) return;
    Engine* e = Engine::Current();
    if (!e) return;
    // The queued call may run after this system is gone; the flag expires with the system and
    // turns the call into a no-op.
    std::weak_ptr<bool> alive = alive_;
    e->routines().RunAfterRealtime(0, [this, alive] {
        if (alive.lock()) DeliverInput();
    });
}

// Drops presses and focus without calling the controls. Focus is cleared directly rather than
// through SetFocus, so no end-of-edit handler runs while the scene is going away.
void UiSystem::OnSceneUnloading() {
    pointers_.clear();
    focused_ = nullptr;
}

void UiSystem::Register(Canvas* canvas) {
    for (auto& r : canvases_)
        if (r.Get() == canvas) return;
    // The number is given once and kept, so a canvas that is unregistered and registered again
    // returns to its old place among canvases of equal sorting order.
    if (canvas->registrationOrder_ == 0) canvas->registrationOrder_ = ++nextRegistration_;
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    // Dead references are swept out on the same pass.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get()) out.push_back(c);
    return out;
}

void UiSystem::SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    measurer_ = measurer ? std::move(measurer) : std::make_shared<FixedAdvanceTextMeasurer>();
}

InputField* UiSystem::focusedInputField() const { return focused_.Get(); }

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Changed before EndEdit runs, so a handler that asks for the focused field, or clears the
    // focus again, already sees the new state.
    focused_ = field;
    if (old) Guarded(old, "end of edit", [old] { old->EndEdit(); });
    if (field) field->Refresh();
}

void UiSystem::RegisterLayout(LayoutGroup* group) {
    for (auto& r : layouts_)
        if (r.Get() == group) return;
    layouts_.push_back(group);
}

void UiSystem::UnregisterLayout(LayoutGroup* group) {
    std::erase_if(layouts_, [group](const Ref<LayoutGroup>& r) { return !r || r.Get() == group; });
}

void UiSystem::UpdateLayout(bool everything) {
    // Only the registered containers are visited (not every UI object), and each one lays out
    // only when its own checks say something changed, so a still screen costs a few comparisons
    // per container however many widgets it holds.
    layoutPass_.clear();
    for (auto& r : layouts_) {
        LayoutGroup* l = r.Get();
        if (!l || !l->isActiveAndEnabled()) continue;
        // Laid out only under a live root canvas, as the canvases are what is drawn and hit.
        int depth = 0;
        // The climb does not stop at the first canvas, so root ends as the topmost one and depth
        // as the number of objects from the container up to the top of the hierarchy.
        Canvas* root = nullptr;
        for (const Transform* t = &l->transform(); t; t = t->parent(), ++depth)
            if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
        if (!root || !root->enabled()) continue;
        layoutPass_.emplace_back(depth, l);
    }
    // Parents first: a container's own size may come from the container above it.
    std::stable_sort(layoutPass_.begin(), layoutPass_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    lastLayoutCount_ = 0;
    for (auto& [depth, l] : layoutPass_) {
        // Marks the container dirty so that LayoutIfChanged does not skip it as unchanged.
        if (everything) l->MarkDirty();
        if (l->LayoutIfChanged()) ++lastLayoutCount_;
    }
}

const std::vector<UiSystem::Node>& UiSystem::Nodes() {
    UpdateLayout();
    CollectNodes();
    return nodes_;
}

// Without a surface this gathers the canvases shown on the screen; with one, just the canvases
// whose root is that surface. Root canvases and nested ones that override sorting each start a
// batch of their own, while other nested canvases are walked as part of the batch that contains
// them.
void UiSystem::CollectNodes(const Canvas* surface) {
    nodes_.clear();
    std::vector<Batch> batches;
    for (Canvas* c : canvases()) {
        if (!c->isActiveAndEnabled()) continue;
        // World-space canvases are drawn into their own textures, never over the screen.
        if (surface ? c->rootCanvas() != surface : c->isWorldSpace()) continue;
        if (c->isRootCanvas() || c->overrideSorting)
            batches.push_back({c, c->sortingOrder, c->registrationOrder()});
    }
    // Lower sorting orders come first and so end up behind; equal orders fall back to
    // registration. Canvases with (order, registration) of (5, 1), (0, 3) and (0, 2) are walked as
    // (0, 2), (0, 3), (5, 1).
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return a.order != b.order ? a.order < b.order : a.registration < b.registration;
    });
    const Vec2 screen = surface ? surface->LayoutSize(screenSize()) : screenSize();
    for (const Batch& b : batches) {
        GameObject* g = b.canvas->gameObject();
        float alpha = 1;
        bool blocks = true;
        UiFrame frame;
        if (b.canvas->isRootCanvas()) {
            frame = UiGeometry::CanvasFrame(*b.canvas, screen);
        } else {
            // This walk starts in the middle of the hierarchy, so the placement and the group
            // alpha and blocking that Visit would have carried down must be fetched from the
            // ancestors here.
            frame = UiGeometry::FrameOf(*g, screen);
            GroupsAbove(*g, alpha, blocks);
        }
        Visit(g, frame, alpha, blocks, b.order, true);
    }
}

// Adds the object and then its children depth first, so children lie over their parent and later
// siblings over earlier ones. Alpha and blocking are passed by value, which keeps one branch's
// groups from leaking into its siblings. Checking activeSelf is enough below the start, as the
// walk never descends through an inactive object.
void UiSystem::Visit(GameObject* object, const UiFrame& frame, float alpha, bool blocks, int order, bool batchRoot) {
    if (!object->activeSelf()) return;
    // Such a canvas has its own batch; walking it here too would list its objects twice, once at
    // the wrong depth. The batch's own canvas is exempt, or its walk would end at once.
    if (!batchRoot)
        if (auto* c = object->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    for (const CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    // A group alpha that is not finite hides the branch instead of spreading through its colours.
    alpha = std::clamp(std::isfinite(alpha) ? alpha : 0.0f, 0.0f, 1.0f);
    Node n;
    n.object = object;
    n.frame = frame;
    n.alpha = alpha;
    n.blocksRaycasts = blocks;
    // The length of the mapped x axis: a canvas scale of 2 with a child scaled by 1.5 gives 3
    // pixels per unit. Text sizes and outline distances are converted with it, so a differing y
    // scale does not affect them.
    n.pixelsPerUnit = glm::length(Vec2(frame.toScreen[0]));
    n.sortingOrder = order;
    nodes_.push_back(n);
    for (Transform* c : object->transform().children())
        Visit(c->gameObject(), UiGeometry::ChildFrame(frame, *c->gameObject()), alpha, blocks, order, false);
}

// Finds the topmost raycast target at a screen point by walking the nodes from last to first. The
// list is rebuilt on each call, so changes made by a handler earlier in the same pass are seen.
// Colour and alpha are not looked at: a fully transparent graphic is left out of the draw list but
// still catches presses.
Graphic* UiSystem::Raycast(Vec2 p) {
    UpdateLayout();
    CollectNodes();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->blocksRaycasts) continue;
        for (Graphic* g : it->object->GetComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled() && it->frame.Contains(p)) return g;
    }
    return nullptr;
}

// Only the topmost graphic is considered. If no active control sits at or above it, the result is
// null even when a button lies underneath, which is how a backdrop blocks what it covers. A
// control that is not interactable is still returned, so it absorbs the press rather than letting
// a control above it react.
Selectable* UiSystem::ControlAt(Vec2 p) {
    Graphic* hit = Raycast(p);
    if (!hit) return nullptr;
    for (Transform* t = &hit->gameObject()->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

UiSystem::ControlReach UiSystem::Reach(const Selectable& control) {
    ControlReach r;
    const UiFrame frame = UiGeometry::FrameOf(*control.gameObject(), screenSize());
    const UiRect box = frame.ScreenBounds();
    const Vec2 screen = screenSize();
    // Half a pixel of slack absorbs rounding at the screen edges, and a box without area never
    // counts as on screen.
    r.onScreen = UiRect{0, 0, screen.x, screen.y}.ContainsRect(box, 0.5f) && box.width > 0 && box.height > 0;
    r.reached = true;
    const UiRect& local = frame.rect;
    // Samples the centre and four inner points. A 100x40 box at the origin is tested at (50, 20),
    // (25, 10), (75, 10), (25, 30) and (75, 30), in local space so that a rotated control is
    // sampled inside its own shape. The first point that misses the control settles the answer.
    for (Vec2 f : {Vec2(0.5f, 0.5f), Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f), Vec2(0.75f, 0.75f)}) {
        const Vec2 p = frame.ToScreen({local.x + local.width * f.x, local.y + local.height * f.y});
        if (ControlAt(p) == &control) continue;
        r.reached = false;
        if (Graphic* g = Raycast(p)) r.coveredBy = g->gameObject();
        break;
    }
    return r;
}

// Handles each sample in the order press or drag, then release, so a tap that starts and ends
// within one frame still gives a full press and click. Pointers that are tracked but no longer
// sampled are released afterwards, and text comes last.
void UiSystem::DeliverInput() {
    if (!input_) return;
    for (const PointerSample& p : input_->pointers()) {
        PointerState& st = pointers_[p.id];
        PointerEventData data{p.id, p.position, st.pressPosition};
        if (p.down) {
            Selectable* target = ControlAt(p.position);
            // A press anywhere but on the focused field ends its edit.
            if (focused_ && target != static_cast<Selectable*>(focused_.Get())) SetFocus(nullptr);
            st.pressed = nullptr;
            // The pointer is bound to this control until release, so later drags go to it even
            // when the pointer has left its box. A press on a control that is not interactable
            // binds nothing.
            if (target && target->IsInteractable()) {
                st.pressed = target;
                st.pressPosition = data.pressPosition = p.position;
                // A count rather than a flag: with two fingers on one button, it stays pressed
                // until both have lifted.
                ++target->pressCount_;
                Guarded(target, "press", [&] { target->OnPointerDown(data); });
            }
        } else if (p.held) {
            if (Selectable* s = st.pressed.Get(); s && s->IsInteractable())
                Guarded(s, "drag", [&] { s->OnDrag(data); });
        }
        if (p.up) {
            data.canceled = p.canceled;
            if (Selectable* s = st.pressed.Get()) {
                // Disabling the control resets its count to 0 in the meantime, and the check keeps
                // it from going negative.
                if (s->pressCount_ > 0) --s->pressCount_;
                // The release is delivered even if the control stopped being interactable, so a
                // control can finish what the press began; the click below has stricter
                // conditions.
                Guarded(s, "release", [&] { s->OnPointerUp(data); });
                // A press taken away by focus loss (a call arriving under a thumb resting on a
                // button) ends without a click.
                if (!p.canceled && s->IsInteractable() && ControlAt(p.position) == s)
                    Guarded(s, "click", [&] { s->OnPointerClick(data); });
            }
            pointers_.erase(p.id);
        }
    }
    // Presses whose pointer disappeared without a release (the front end lost it).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool present = std::any_of(input_->pointers().begin(), input_->pointers().end(),
                                         [&](const PointerSample& p) { return p.id == it->first; });
        if (present) {
            ++it;
            continue;
        }
        if (Selectable* s = it->second.pressed.Get()) {
            if (s->pressCount_ > 0) --s->pressCount_;
            // The last position is not stored, so the press position stands in for it. The
            // canceled flag tells controls not to act on it: a Slider keeps the value of its last
            // drag.
            const PointerEventData lost{it->first, it->second.pressPosition, it->second.pressPosition, true};
            Guarded(s, "release", [&] { s->OnPointerUp(lost); });
        }
        it = pointers_.erase(it);
    }
    // Runs after the pointers, so a field that lost focus to a press in this frame no longer
    // receives the frame's typing.
    DeliverText();
}

void UiSystem::DeliverText() {
    InputField* f = focused_.Get();
    if (!f) return;
    // A field that was disabled or blocked during its edit gives up focus before it can take more
    // text.
    if (!f->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    if (!input_->inputString().empty()) Guarded(f, "typing", [&] { f->ReceiveText(input_->inputString()); });
    if (input_->GetKeyDown(KeyCode::Backspace)) Guarded(f, "typing", [&] { f->Backspace(); });
    // Handled last, so characters arriving in the same frame as Return still reach the field
    // before its edit ends.
    if (input_->GetKeyDown(KeyCode::Return)) SetFocus(nullptr);
}

// The returned list is shared by both overloads and refilled by the next call to either, so it
// must be used or copied before then.
const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
    UpdateLayout();
    CollectNodes();
    return BuildItems();
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList(const Canvas& worldCanvas) {
    UpdateLayout();
    CollectNodes(&worldCanvas);
    return BuildItems();
}

const std::vector<UiDrawItem>& UiSystem::BuildItems() {
    // Collected in a full pass before any item is made, because a control's target graphic may sit
    // on another object that comes earlier in the list. If two controls share a graphic, the later
    // one in draw order sets the tint.
    std::map<const Graphic*, const Selectable*> tints;
    for (const Node& n : nodes_)
        for (const Selectable* s : n.object->GetComponents<Selectable>())
            if (s->isActiveAndEnabled())
                if (const Graphic* g = s->ResolvedTargetGraphic()) tints[g] = s;
    drawList_.clear();
    for (const Node& n : nodes_) AddGraphicItems(n, tints);
    return drawList_;
}

void UiSystem::AddGraphicItems(const Node& node, const std::map<const Graphic*, const Selectable*>& tints) {
    for (const Graphic* g : node.object->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        Color tint = Color::White();
        if (auto it = tints.find(g); it != tints.end()) tint = it->second->CurrentTint();
        Color c = Multiply(g->color, tint);
        // Alphas multiply: a graphic at 0.8 under a disabled tint of 0.5 and a group of 0.5 is
        // drawn at 0.2.
        c.a *= node.alpha;
        // Written as a negated comparison so that a not-a-number alpha is dropped along with zero.
        if (!(c.a > 0)) continue;
        UiDrawItem item;
        item.graphic = g;
        item.corners = node.frame.ScreenCorners();
        item.screenRect = node.frame.ScreenBounds();
        // The angle of the mapped x axis, so it includes the rotation of all parents. A negative x
        // scale reads as half a turn.
        item.rotationDegrees = std::atan2(node.frame.toScreen[0].y, node.frame.toScreen[0].x) * math::kRad2Deg;
        item.color = c;
        item.sortingOrder = node.sortingOrder;
        if (const auto* img = dynamic_cast<const Image*>(g)) {
            item.kind = UiDrawItem::Kind::Image;
            item.sprite = img->sprite;
            item.imageType = img->type;
            item.fillMethod = img->fillMethod;
            item.fillAmount = img->type == ImageType::Filled ? img->fillAmount() : 1.0f;
            item.fillOrigin = img->fillOrigin;
            item.fillClockwise = img->fillClockwise;
            item.preserveAspect = img->preserveAspect;
        } else if (const auto* txt = dynamic_cast<const Text*>(g)) {
            if (txt->text.empty()) continue;
            item.kind = UiDrawItem::Kind::Text;
            item.text = txt->text;
            // Wrapping is done in canvas units, before the conversion to pixels, so line breaks do
            // not depend on the canvas scale as such.
            item.lines = txt->WrappedLines(node.frame.rect.width, *measurer_);
            const float lineUnits = measurer_->LineHeight(float(txt->fontSize)) * txt->lineSpacing;
            if (txt->verticalOverflow == VerticalWrapMode::Truncate && lineUnits > 0) {
                const auto fit = static_cast<size_t>(std::max(0.0f, std::floor(node.frame.rect.height / lineUnits + 1e-4f)));
                if (item.lines.size() > fit) item.lines.resize(fit);
            }
            item.font = txt->font;
            item.fontSize = float(txt->fontSize) * node.pixelsPerUnit;
            item.lineHeight = lineUnits * node.pixelsPerUnit;
            item.alignment = txt->alignment;
            item.fontStyle = txt->fontStyle;
        } else {
            continue;
        }
        if (const Outline* o = node.object->GetComponent<Outline>(); o && o->isActiveAndEnabled()) {
            item.outline = true;
            item.outlineColor = o->effectColor;
            // The outline fades with the canvas groups in either case; with useGraphicAlpha it
            // also follows the graphic's alpha and its control's tint, so a disabled label's
            // outline fades with it.
            item.outlineColor.a *= node.alpha * (o->useGraphicAlpha ? g->color.a * tint.a : 1.0f);
            item.outlineDistance = o->effectDistance * node.pixelsPerUnit;
        }
        drawList_.push_back(std::move(item));
    }
}

} // namespace engine

namespace engine {

// Answers whether a press at this point would act on a control. It is false when there is no
// engine or UI system, and also over a control that is not interactable, although that control
// still absorbs the press.
bool UiSystem::InteractiveControlAt(Vec2 p) {
    Engine* e = Engine::Current();
    UiSystem* ui = e ? e->FindSystem<UiSystem>() : nullptr;
    if (!ui) return false;
    Selectable* control = ui->ControlAt(p);
    return control && control->IsInteractable();
}

} // namespace engine
