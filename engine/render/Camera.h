#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class RenderTexture;

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A view into the scene from its object's transform (position and rotation; scale is ignored).
// Field of view is vertical, in degrees. Cameras draw in order of `depth`; a later camera with a
// smaller `rect` makes a picture-in-picture.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Vec4 rect{0, 0, 1, 1};  // normalized x, y from the bottom-left, width, height
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Draws into this texture (its rect within it) instead of the screen, before the screen's
    // cameras, so anything in the frame may show it. Null: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    // The field of view in use: a camera brain on the same object decides it, else fieldOfView.
    float EffectiveFieldOfView() const;

    // World → GL eye space (includes the flip from the left-handed engine space).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // Screen pixels with the origin at the bottom-left (y up) and z = distance along the view
    // axis in metres; points behind the camera get a negative z.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // A ray from the camera through a screen pixel (origin bottom-left): origin and unit direction.
    void ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize, Vec3& origin, Vec3& direction) const;
};

} // namespace engine
