/*
 * Lists the controls a pointer could press now and mirrors them to a text file, one line each with
 * name and whole-pixel position. The writer runs in LateUpdate and touches the disk only when the
 * text changes.
 */
#include "engine/ui/ControlMap.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
            // Skips a control whose centre is covered by another or lets presses through.
            if (ui->ControlAt(c) != s) continue;
            // Flips y: on a 1080-high screen, a centre at 200 becomes 880.
            out.push_back({s->gameObject()->name, {c.x, screen.y - c.y}});
        }
    }
    return out;
}

void ControlMapWriter::LateUpdate() {
    if (path.empty()) return;
    std::string lines;
    for (const auto& c : ReachableControls())
        lines += c.name + ' ' + std::to_string(int(c.window.x)) + ' ' + std::to_string(int(c.window.y)) + '\n';
    // The flag lets the first write happen even when the list is empty.
    if (wroteOnce_ && lines == written_) return;
    const std::string tmp = path + ".new";
    {
        std::ofstream f(tmp);
        f << lines;
        if (!f) {
            Log::Error("ControlMapWriter: cannot write " + tmp);
            // written_ stays unchanged, so the next frame tries again.
            return;
        }
    }
    std::rename(tmp.c_str(), path.c_str());  // readers never see half a file
    written_ = std::move(lines);
    wroteOnce_ = true;
}

} // namespace engine
