#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class CameraBrain;
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Tween;
class VirtualCamera;
}  // namespace engine

// The coin of the toss: thrown by the umpire when the player calls, it lands in this object's
// trigger volume showing the drawn face, the camera eases onto it and back, and then the result
// panel may open (isGrounded).
class TossManager : public engine::Component {
public:
    static inline bool Heads = false;
    static inline bool isGrounded = false;
    static inline engine::Ref<TossManager> instance;

    struct Settings {
        // The throw as impulses: a long enough flight that the face is drawn before the landing.
        // Impulses in newton-seconds for the coin's mass of 0.5 kg: about 8.4 m/s up, some 1.7 s
        // in the air, well past the one-second wait before the face is drawn.
        float upImpulse = 4.2f;
        float sideImpulse = 0.42f;   // toward -X, so it drifts away from the umpire
        float easeWait = 1;          // from the landing to the coin camera
        float coinShot = 3;          // seconds on the coin
        float settle = 0.5f;         // after the cut back
        float blendSeconds = 1;      // the ease onto the coin
    };
    Settings settings;

    engine::GameObject* TossCoin = nullptr;
    engine::Rigidbody* _rb = nullptr;
    engine::Tween* _dTween = nullptr;
    engine::MeshRenderer* CoinsMesh = nullptr;
    std::shared_ptr<engine::Material> HeadsTex, TailsTex;
    engine::VirtualCamera* CoinCam = nullptr;
    engine::VirtualCamera* Tosscam2 = nullptr;
    engine::CameraBrain* MainCam = nullptr;
    engine::Animator* _ump = nullptr;
    bool landed = false;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void TosstheCoin();
    // Puts the drawn face on the coin (at the landing, and again when the draw comes after it).
    void ShowDrawnFace();

private:
    engine::Routine Landing();
};
