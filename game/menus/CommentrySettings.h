#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The commentary language buttons of the options box, stored as "commentryId": button i selects
// the match's clip set i and is labelled with that set's language.
class CommentrySettings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> languageBtns;  // one per clip set, in index order
    engine::Color selected{1.0f, 0.8f, 0.15f, 1}, unselected{0.2f, 0.3f, 0.55f, 1};

    void Awake() override { Show(Current()); }
    void SetLanguage(int id);
    // The stored language, range-checked; missing or bad gives the match's own default.
    static int Current();

private:
    void Show(int id);
};
