#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

#include <memory>
#include <string>

namespace engine {

// Text in the world: the big-screen scoreboard, names over players. The text lies in the
// object's XY plane reading along +X, facing -Z (towards a camera in front of it), centred on
// the object vertically and placed by `alignment` horizontally. With `billboard` it turns to face
// the camera every frame. Glyphs come from the UI font atlas (AssetLibrary, by font name).
class TextRenderer : public Component {
public:
    std::string text;
    std::string font;         // empty: the default UI font
    float lineHeight = 0.5f;  // metres between lines
    Vec4 color{1.0f};
    TextAlign alignment = TextAlign::Center;
    bool billboard = false;
    int layer = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The glyph quads in local space, rebuilt when the text or its look changed; null when there
    // is nothing to draw (empty text, no font).
    const Mesh* BuildMesh();
    const Material* GetMaterial() const { return material_.get(); }

private:
    Mesh mesh_;
    std::shared_ptr<Material> material_;
    std::string builtText_, builtFont_;
    float builtHeight_ = -1.0f;
    TextAlign builtAlign_ = TextAlign::Left;
    bool hasGlyphs_ = false;
};

} // namespace engine
