#include "game/presentation/SequenceActivator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void SequenceActivator::OnEnable() {
    _ac = gameObject()->GetComponent<engine::AudioSource>();
    for (auto& s : _sequence)
        if (s._g) s._g->SetActive(false);
    StartRoutine(Reveal());
}

engine::Routine SequenceActivator::Reveal() {
    for (size_t i = 0; i < _sequence.size(); ++i) {
        co_await engine::WaitForSecondsRealtime(_sequence[i]._time);
        if (_sequence[i]._g) _sequence[i]._g->SetActive(true);
        if (_sequence[i]._audio && _ac) _ac->PlayOneShot(_sequence[i]._audio);
    }
}
