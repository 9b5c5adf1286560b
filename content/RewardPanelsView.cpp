/*
 * Builds three toast cards for the outcomes of a rewarded ad and hands them to one RewardAdPanels
 * component. BuildRewardAdPanels makes the root first, then calls Toast once per outcome and
 * stores the returned object in the matching field. Toast lays out a card with a badge and two
 * lines of text, and leaves it inactive. No image or label on a card takes raycasts.
 */
#include "content/RewardPanelsView.h"

#include <string>

#include "content/HudStyle.h"
#include "engine/core/GameObject.h"
#include "engine/system/Network.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/rewards/RewardAdPanels.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

// Above the scene's own panels, below the loading screen's and the ads' canvases.
constexpr int kSortingOrder = 50;

engine::GameObject& Toast(engine::Transform& parent, const std::string& name, Image::Shape icon,
                          Vec4 colour, const std::string& title, const std::string& line) {
    // The badge on the left, the words in the rest of the card clear of it.
    constexpr float kWidth = 960.f, kBadge = 150.f, kInset = 50.f, kGap = 40.f;
    // Leaves 670 of the card's 960 units for the words: 50 inset, 150 badge and 40 gap on the
    // left, then 50 inset on the right.
    constexpr float kTextWidth = kWidth - kInset - kBadge - kGap - kInset;
    RectTransform& card = Node(name, parent, kCenter, {0.f, 60.f}, {kWidth, 300.f});
    Panel(card, kPanel, 44.f).raycastTarget = false;
    RectTransform& badge =
        Node("icon", card.transform(), {0.f, 0.5f}, {kInset, 0.f}, {kBadge, kBadge});
    badge.gameObject().AddComponent<Image>(colour, Image::Shape::Circle).raycastTarget = false;
    RectTransform& mark = Node("mark", badge.transform(), kCenter, {0.f, 0.f}, {80.f, 80.f});
    Image& markImg = mark.gameObject().AddComponent<Image>(kWhite, icon);
    markImg.thickness = 14.f;
    markImg.raycastTarget = false;
    Label("title", card.transform(), title, 58, {1.f, 0.5f}, {-kInset, 50.f}, {kTextWidth, 90.f},
          colour)
        .raycastTarget = false;
    Label("line", card.transform(), line, 34, {1.f, 0.5f}, {-kInset, -45.f}, {kTextWidth, 60.f},
          kPorcelain, false)
        .raycastTarget = false;
    // Only the card is switched off; the root that carries RewardAdPanels stays active.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

}  // namespace

RewardAdPanels& BuildRewardAdPanels(engine::Transform* parent) {
    RectTransform& root = RectTransform::Create("reward panels", parent);
    // Under a parent the root fills it and gets no canvas of its own, so kSortingOrder applies
    // only to the parentless case.
    if (parent)
        root.Stretch();
    else
        root.gameObject().AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    RewardAdPanels& panels = root.gameObject().AddComponent<RewardAdPanels>();
    panels.reward = Toast(root.transform(), "reward", Image::Shape::Check, kGo, "REWARD GRANTED!",
                          "Thanks for watching. Enjoy!");
    panels.skipped = Toast(root.transform(), "skipped", Image::Shape::Cross, kAction, "AD SKIPPED",
                           "Watch to the end to earn the reward");
    // Offline, trying again will not help: the panel says what will.
    const bool online = engine::Network::IsReachable();
    // The connection is read once, while the panels are built, so both strings describe the state
    // at that moment.
    panels.failed = Toast(root.transform(), "failed", Image::Shape::Cross, kStop,
                          online ? "NO AD RIGHT NOW" : "NO NETWORK",
                          online ? "No ad is ready. Try again in a moment"
                                 : "Ads need a connection. Go online to watch one");
    return panels;
}

}  // namespace content
