#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The scorecards of a finished match, looked at from the end box: both innings' batting and
// bowling cards one page at a time, and back to the end box. The cards' own panels are shown as
// they stand (their rows hold the final figures), with their in-play controls (CONTINUE, PLAY, the
// rows that pick a bowler) out of reach while the review is up, and nothing of play is touched.
class ScorecardReview : public engine::Component {
public:
    struct Page {
        engine::Ref<engine::GameObject> panel;
        std::string title;
    };
    std::vector<Page> pages;
    engine::Ref<engine::GameObject> endBox;
    engine::Ref<engine::GameObject> controls;  // the title and the page controls, over the panels
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> previousBtn, nextBtn;

    // From the end box: its first page instead of the end box.
    void Open();
    void Next() { Show(page_ + 1); }
    void Previous() { Show(page_ - 1); }
    // Back to the end box, each panel as the match left it.
    void Back();
    bool Up() const { return page_ >= 0; }
    int CurrentPage() const { return page_; }

private:
    void Show(int page);
    void Lock(engine::GameObject& panel, bool reviewing);
    int page_ = -1;
};
