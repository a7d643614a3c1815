#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <deque>
#include <memory>

namespace engine {

// A ribbon left behind a moving object. Points older than `time` seconds fade out; the ribbon
// narrows from `startWidth` at the object to `endWidth` at its tail and takes its colour from
// `colorGradient` over the same span. A time of 0 or less draws nothing.
class TrailRenderer : public Component {
public:
    float time = 0.3f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Gradient colorGradient;
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Forgets every recorded point.
    void Clear();
    // Copies the look (gradient, widths, time, material) of another trail.
    void CopyLookFrom(const TrailRenderer& other);
    size_t positionCount() const { return points_.size(); }

    // Rebuilds the ribbon facing `cameraPosition`; returns null when there is nothing to draw.
    const Mesh* BuildMesh(const Vec3& cameraPosition);

private:
    struct Point {
        Vec3 position;
        double time;
    };
    void Record();
    std::deque<Point> points_;
    Mesh mesh_;
};

} // namespace engine
