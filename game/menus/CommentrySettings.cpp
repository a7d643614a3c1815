#include "game/menus/CommentrySettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenCheck.h"
#include "engine/ui/Text.h"
#include "game/commentary/CommentryLibrary.h"
#include "game/menus/StoredIndex.h"

int CommentrySettings::Current() {
    return StoredIndex::Read("commentryId", CommentryLibrary::kDefaultLanguage, CommentryLibrary::kLanguages);
}

void CommentrySettings::SetLanguage(int id) {
    if (id < 0 || id >= CommentryLibrary::kLanguages) {
        engine::Log::Error("CommentrySettings: no commentary language " + std::to_string(id));
        return;
    }
    auto& store = engine::KeyValueStore::Main();
    store.SetInt("commentryId", id);
    store.Save();
    // Its clips start on their way now, for the next match.
    CommentryLibrary::Prefetch(id);
    Show(id);
}

void CommentrySettings::Show(int id) {
    for (size_t i = 0; i < languageBtns.size(); ++i) {
        engine::Image* b = languageBtns[i].Get();
        if (!b) continue;
        b->color = static_cast<int>(i) == id ? selected : unselected;
        // The lit button is light: its caption turns dark to stay readable on it.
        if (auto* label = b->gameObject()->GetComponentInChildren<engine::Text>())
            label->color = engine::ScreenCheck::ReadableOn(b->color);
    }
}
