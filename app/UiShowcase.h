#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace app {

// A finished-looking sample panel (title with outline, stars, a line of text, an objective bar,
// a countdown ring, a slider, round and wide buttons, a coin counter, lock and heart icons) on
// a canvas, for showcase scenes and pixel tests. The handles let a test find what it checks.
struct UiShowcase {
    static constexpr engine::Vec4 kPanelColor{0.13f, 0.16f, 0.24f, 0.96f};
    static constexpr engine::Vec4 kBarBackColor{0.07f, 0.08f, 0.12f, 1.f};
    static constexpr engine::Vec4 kBarFillColor{0.32f, 0.85f, 0.42f, 1.f};

    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    engine::Image* bar = nullptr;  // filled to two thirds
    engine::Image* ring = nullptr;
    engine::Slider* slider = nullptr;
    engine::Button* button = nullptr;

    // With backdrop, a sky-to-grass gradient fills the canvas behind the panel first.
    static UiShowcase Build(engine::Canvas& canvas, bool backdrop = true);
};

}  // namespace app
