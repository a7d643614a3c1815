#include "engine/render/UiShapes.h"

#include <memory>

#include "engine/render/AssetLibrary.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"

namespace engine {

void UiShapes::Round(Image& image) {
    static const Sprite card = [] {
        Sprite s;
        s.texture = TextureFactory::RoundedRect(64, static_cast<float>(kRadius), 5.0f);
        s.texture->name = kRounded;
        s.border = glm::vec4(static_cast<float>(kRadius + 2));
        return s;
    }();
    // Registered on each use: the library may have been cleared since (tests do).
    AssetLibrary::Instance().RegisterSprite(kRounded, card);
    image.sprite = kRounded;
    image.type = ImageType::Sliced;
}

} // namespace engine
