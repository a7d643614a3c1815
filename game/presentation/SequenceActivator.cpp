#include "game/presentation/SequenceActivator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void SequenceActivator::OnEnable() {
    _ac = gameObject()->GetComponent<engine::AudioSource>();
    for (auto& s : _sequence)
        if (engine::GameObject* g = s._g.Get()) g->SetActive(false);
    // A reveal still under way (the component was switched off and on) gives way to the new one.
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal());
}

engine::Routine SequenceActivator::Reveal() {
    for (size_t i = 0; i < _sequence.size(); ++i) {
        co_await engine::WaitForSecondsRealtime(_sequence[i]._time);
        if (engine::GameObject* g = _sequence[i]._g.Get()) g->SetActive(true);
        if (engine::AudioSource* ac = _ac.Get(); ac && _sequence[i]._audio) ac->PlayOneShot(_sequence[i]._audio);
    }
}
