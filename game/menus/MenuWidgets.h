#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Authoring helpers for the menu scenes: every widget is placed in the 1920x1080 reference
// layout, anchored at a point of its parent, with its centre `pos` away from that point.
namespace menu {

extern const engine::Color kPanel, kButton, kAccent, kText, kDim;

engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size);
// A panel filling its parent, with an opaque background that keeps presses off what lies below.
// A full page (an opaque background) shows the stadium backdrop over its colour.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Color background = kPanel,
                          bool active = false);
engine::Image* Img(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                   engine::Vec2 size, engine::Color color, const std::string& sprite = {});
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, int fontSize = 40,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, engine::Color color = kText);
engine::Button* Btn(engine::GameObject* parent, const std::string& name, const std::string& label, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick, engine::Color color = kButton,
                    int fontSize = 40);
// An icon at the left end of a button, its label moved over to the right of it; the icon takes
// the label's colour.
engine::Image* BtnIcon(engine::Button* button, const std::string& sprite);
// The game's name as its title logo: bold letters in the accent, edged in dark, a ball before
// them. Returns the text (named `name`); the ball is its child.
engine::Text* TitleLogo(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                        engine::Vec2 size, int fontSize);
// The font of titles: the bold face of the interface's family.
extern const char* const kTitleFont;
// A horizontal bar that fills from the left.
engine::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                   engine::Vec2 size, engine::Color fill);
// Registers the generated sprites the menus show: each team's flag, logo and captain badge, the
// game's icons, the backdrop, role icons.
void RegisterSprites();

} // namespace menu
