#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/PlayerType.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class Loading;

// The look of the battle HUD and the menus: their colours, anchors and the few widget shapes
// every panel is made of.
namespace content::hud {

inline constexpr engine::Vec4 kNight{0.06f, 0.08f, 0.15f, 1.f};
inline constexpr engine::Vec4 kDim{0.02f, 0.03f, 0.07f, 0.72f};
inline constexpr engine::Vec4 kPanel{0.11f, 0.14f, 0.26f, 0.97f};
inline constexpr engine::Vec4 kPanelEdge{0.26f, 0.34f, 0.58f, 1.f};
inline constexpr engine::Vec4 kLens{0.16f, 0.78f, 0.93f, 1.f};  // the camera-headed side
inline constexpr engine::Vec4 kPorcelain{0.93f, 0.95f, 0.98f, 1.f};
inline constexpr engine::Vec4 kGold{1.f, 0.8f, 0.2f, 1.f};
inline constexpr engine::Vec4 kAction{1.f, 0.52f, 0.14f, 1.f};
inline constexpr engine::Vec4 kGo{0.24f, 0.78f, 0.38f, 1.f};
inline constexpr engine::Vec4 kStop{0.9f, 0.27f, 0.27f, 1.f};
inline constexpr engine::Vec4 kQuiet{0.36f, 0.42f, 0.58f, 1.f};
inline constexpr engine::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Vec4 kInk{0.05f, 0.06f, 0.1f, 1.f};

// The menus keep this strip along the top edge free: the ads banner lies over it.
inline constexpr float kBannerStrip = 110.f;

inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.f};
inline constexpr engine::Vec2 kTopLeft{0.f, 1.f};
inline constexpr engine::Vec2 kTopRight{1.f, 1.f};

// The colour each character is drawn in on the choice panel.
engine::Vec4 CharacterColour(PlayerType type);

engine::RectTransform& Node(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size);
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent, float inset = 0.f);
engine::Image& Panel(engine::RectTransform& rt, engine::Vec4 colour, float radius = 36.f,
                     bool edge = true);
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box,
                    engine::Vec4 colour = kWhite, bool bold = true);
// A rounded button with a bold caption, an optional icon on its left and a soft shadow.
engine::Button& TextButton(const std::string& name, engine::Transform& parent,
                           const std::string& caption, engine::Vec4 colour, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size,
                           std::optional<engine::Image::Shape> icon = std::nullopt,
                           std::function<void()> onClick = {});
// A round button holding one icon.
engine::Button& IconButton(const std::string& name, engine::Transform& parent,
                           engine::Image::Shape shape, engine::Vec4 colour, engine::Vec2 anchor,
                           engine::Vec2 position, float diameter,
                           std::function<void()> onClick = {});

// The caption of a TextButton, and the icon of an IconButton or of a TextButton made with one;
// null when the button has none.
engine::Text* CaptionOf(engine::Button& button);
engine::Image* IconOf(engine::Button& button);

// The loading screen, hidden until a load starts. It is a scene root of its own, so its canvas
// draws above every other canvas of the scene.
Loading& LoadingScreen();

}  // namespace content::hud
