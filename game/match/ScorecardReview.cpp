#include "game/match/ScorecardReview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void ScorecardReview::Open() {
    if (pages.empty()) {
        engine::Log::Error("ScorecardReview: the match has no scorecards to show");
        return;
    }
    if (engine::GameObject* box = endBox.Get()) box->SetActive(false);
    if (engine::GameObject* c = controls.Get()) c->SetActive(true);
    for (Page& p : pages)
        if (engine::GameObject* panel = p.panel.Get()) Lock(*panel, true);
    Show(0);
}

void ScorecardReview::Show(int page) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    page_ = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* panel = pages[i].panel.Get()) panel->SetActive(static_cast<int>(i) == page);
    if (engine::Text* t = titleText.Get()) t->SetText(pages[size_t(page)].title);
    if (engine::GameObject* b = previousBtn.Get()) b->SetActive(page > 0);
    if (engine::GameObject* b = nextBtn.Get()) b->SetActive(page + 1 < static_cast<int>(pages.size()));
}

void ScorecardReview::Back() {
    if (!Up()) return;
    page_ = -1;
    for (Page& p : pages)
        if (engine::GameObject* panel = p.panel.Get()) {
            panel->SetActive(false);
            Lock(*panel, false);
        }
    if (engine::GameObject* c = controls.Get()) c->SetActive(false);
    if (engine::GameObject* box = endBox.Get()) box->SetActive(true);
}

void ScorecardReview::Lock(engine::GameObject& panel, bool reviewing) {
    // The panel's own buttons lead on through play: hidden while the finished match is looked at.
    for (engine::Transform* child : panel.transform().children())
        if (child->gameObject()->GetComponent<engine::Button>()) child->gameObject()->SetActive(!reviewing);
    // The rows that pick a bowler are switched off rather than greyed out: the card reads as it
    // did in play, and a press on it picks nobody.
    for (engine::Button* row : panel.GetComponentsInChildren<engine::Button>())
        if (row->gameObject()->transform().parent() != &panel.transform()) row->SetEnabled(!reviewing);
}
