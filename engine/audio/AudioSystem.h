#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The engine's audio: owns the backend and keeps every live AudioSource in step with it. The
// backend is chosen on first use: OpenAL on the default device when one opens, else the null
// backend with one info line (headless machines, CI). KORVALEN_AUDIO=null in the environment, or
// `preferNullBackend` set before the first sound, skips the device (the virtual-clock sim, tests
// that assert on what played). Audio advances on real frame time at the start of every frame, so it keeps
// going while the game is frozen.
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Get();
    static inline bool preferNullBackend = false;
    ~AudioSystem() override;

    AudioBackend& backend();
    bool hasBackend() const { return backend_ != nullptr; }
    // Replaces the backend (tests, tools). Sounds playing on the old one are stopped.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // The backend as a concrete type, or null.
    template <class T>
    T* BackendAs() {
        return dynamic_cast<T*>(backend_.get());
    }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);

    void SampleInput() override;
    void EndFrame() override;

private:
    void RefreshSources();
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_;
};

} // namespace engine
