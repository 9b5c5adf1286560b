/*
 * Hangs a small round "!" mark on a button and hands it to a RewardBadge, together with the
 * caller's test for whether something is waiting.
 */
#include "content/menu/WaitingBadge.h"

#include "content/HudStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/RewardBadge.h"

using engine::Image;
using namespace content::hud;

namespace content::menu {

void AddWaitingBadge(engine::Button& button, std::function<bool()> isWaiting) {
    engine::RectTransform& dot = Node(button.gameObject().name + " waiting", button.transform(),
                                      kTopRight, {10.f, 16.f}, {58.f, 58.f});
    Image& face = dot.gameObject().AddComponent<Image>(kStop, Image::Shape::Circle);
    // The mark overlaps the button's corner, and a press there should still reach the button.
    face.raycastTarget = false;
    auto& ring = dot.gameObject().AddComponent<engine::Outline>();
    ring.effectColor = kWhite;
    ring.effectDistance = {4.f, 4.f};
    Label("mark", dot.transform(), "!", 40, kCenter, {0.f, 0.f}, {58.f, 58.f}, kWhite)
        .raycastTarget = false;
    // Added to the button, not to the dot, so switching the dot off does not switch this component
    // off with it.
    RewardBadge& badge = button.gameObject().AddComponent<RewardBadge>();
    badge.badge = dot.gameObject();
    badge.isWaiting = std::move(isWaiting);
}

}  // namespace content::menu
