#include "game/commentary/Commentator.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/commentary/CommentryLibrary.h"

namespace {
constexpr int32_t kDefaultLanguage = CommentryLibrary::kDefaultLanguage;
}

int32_t Commentator::ReadLanguage(size_t languages) {
    const int32_t stored = engine::KeyValueStore::Main().GetInt("commentryId", kDefaultLanguage);
    // Only the language buttons write the key, but a store edited by hand or written by an older
    // build with more languages must not index past the clip sets.
    if (stored < 0 || size_t(stored) >= languages) {
        engine::Log::Error(fmt::format("commentryId {} is not a commentary language (0..{}); using {}", stored,
                                       languages == 0 ? 0 : languages - 1, kDefaultLanguage));
        return kDefaultLanguage;
    }
    return stored;
}

Commentator::Commentator(FromLibrary) : _commentry(size_t(CommentryLibrary::kLanguages)), pickingUp_(true) {}

void Commentator::PickUp() {
    if (!pickingUp_ || _commentryId < 0 || size_t(_commentryId) >= _commentry.size()) return;
    _commentry[size_t(_commentryId)] = CommentryLibrary::Language(_commentryId);
    if (CommentryLibrary::Settled(_commentryId)) pickingUp_ = false;
}

void Commentator::Awake() {
    _instance = this;
    if (!_ac) _ac = gameObject()->GetComponent<engine::AudioSource>();
    // Without clip sets (scoring tests) any stored value is fine: every line is then silent.
    _commentryId = _commentry.empty() ? engine::KeyValueStore::Main().GetInt("commentryId", kDefaultLanguage)
                                      : ReadLanguage(_commentry.size());
    PickUp();
}

void Commentator::Say(std::string_view operation, Commentry::Clips Commentry::*list) {
    spoken.emplace_back(operation);
    PickUp();
    if (_commentryId < 0 || size_t(_commentryId) >= _commentry.size()) return;
    const auto& clips = _commentry[size_t(_commentryId)].*list;
    if (clips.empty() || !_ac) return;
    _ac->clip = clips[size_t(engine::Random::Range(0, int(clips.size())))];
    _ac->Play();
}
