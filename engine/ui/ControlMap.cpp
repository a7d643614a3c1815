/*
 * Lists the controls a press could operate right now and periodically writes them to a text file.
 * The writer's Update throttles itself on real time, then asks ReachableControls for a fresh list
 * each time it writes.
 */
#include "engine/ui/ControlMap.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<ControlSpot> ReachableControls() {
    std::vector<ControlSpot> out;
    auto* ui = Engine::Get().FindSystem<UiSystem>();
    if (!ui) return out;
    const Vec2 screen = ui->screenSize();
    for (Canvas* canvas : ui->canvases()) {
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        for (Selectable* s : canvas->gameObject()->GetComponentsInChildren<Selectable>(false)) {
            if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
            auto* rt = s->gameObject()->GetComponent<RectTransform>();
            if (!rt) continue;
            const Vec2 c = rt->ScreenRect().center();
            // Hit-tests the centre: a control covered there by something else is left out, even if
            // its edges are still exposed.
            if (ui->ControlAt(c) != s) continue;
            // Flips y from bottom-up to top-down: on a 1080-high screen, a centre at y = 1000 is
            // written as 80.
            out.push_back({s->gameObject()->name, {c.x, screen.y - c.y}});
        }
    }
    return out;
}

void ControlMapWriter::Update() {
    const double now = Time::realtimeSinceStartup;
    // The negative initial last_ lets the first write happen without waiting for the interval.
    if (path.empty() || (last_ >= 0 && now - last_ < everySeconds)) return;
    last_ = now;
    const std::string tmp = path + ".new";
    {
        // The inner scope closes and flushes the stream before the rename below.
        std::ofstream f(tmp);
        for (const auto& c : ReachableControls()) f << c.name << ' ' << int(c.window.x) << ' ' << int(c.window.y) << '\n';
    }
    std::rename(tmp.c_str(), path.c_str());  // readers never see half a file
}

} // namespace engine
