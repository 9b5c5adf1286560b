/*
 * Lays a coin image and a text label side by side in one panel, then puts a CurrencyUi on the
 * panel and hands it the label as the text to write to. The caller gets that component back, not
 * the panel.
 */
#include "content/CoinCounter.h"

#include "content/HudStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "progression/CurrencyUi.h"

using namespace content::hud;

namespace content {
namespace {
constexpr engine::Vec2 kBox{440.f, 100.f};
constexpr float kIcon = 70.f;
constexpr float kIconLeft = 22.f;
constexpr float kAmountLeft = kIconLeft + kIcon + 10.f;  // past the icon
constexpr float kAmountRight = 24.f;
}  // namespace

CurrencyUi& CoinCounter(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 position) {
    engine::RectTransform& box = Node("coins", parent, anchor, position, kBox);
    Panel(box, kPanel, kBox.y * 0.5f);
    Node("coin icon", box.transform(), {0.f, 0.5f}, {kIconLeft, 0.f}, {kIcon, kIcon})
        .gameObject()
        .AddComponent<engine::Image>(kGold, engine::Image::Shape::Coin);
    // What remains of the box after the icon side and the right margin: 440 - 102 - 24 = 314, so a
    // wider icon narrows the amount by the same step.
    const float width = kBox.x - kAmountLeft - kAmountRight;
    engine::Text& amount = Label("amount", box.transform(), "0", 46, {0.f, 0.5f},
                                 {kAmountLeft, 0.f}, {width, 80.f}, kWhite);
    amount.alignment = engine::TextAnchor::MiddleLeft;  // the number grows away from its coin
    auto& counter = box.gameObject().AddComponent<CurrencyUi>();
    counter._coinsText = amount;
    return counter;
}

}  // namespace content
