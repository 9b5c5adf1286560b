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

// Where a toast sits and how large it is: a card in the middle of a menu, a low strip in a
// battle.
struct ToastLayout {
    engine::Vec2 anchor, position;
    float width, height, badge, inset, title, line;
};
constexpr ToastLayout kMiddle{{0.5f, 0.5f}, {0.f, 60.f}, 960.f, 300.f, 150.f, 50.f, 58.f, 34.f};
constexpr ToastLayout kStrip{{0.5f, 0.f}, {0.f, 24.f}, 900.f, 140.f, 96.f, 26.f, 44.f, 28.f};

engine::GameObject& Toast(engine::Transform& parent, const ToastLayout& at, const std::string& name,
                          Image::Shape icon, Vec4 colour, const std::string& title,
                          const std::string& line) {
    // The badge on the left, the words in the rest of the card clear of it.
    constexpr float kGap = 30.f;
    const float textWidth = at.width - at.inset - at.badge - kGap - at.inset;
    RectTransform& card = Node(name, parent, at.anchor, at.position, {at.width, at.height});
    Panel(card, kPanel, 44.f).raycastTarget = false;
    RectTransform& badge =
        Node("icon", card.transform(), {0.f, 0.5f}, {at.inset, 0.f}, {at.badge, at.badge});
    badge.gameObject().AddComponent<Image>(colour, Image::Shape::Circle).raycastTarget = false;
    const float markSize = at.badge * 0.53f;
    RectTransform& mark =
        Node("mark", badge.transform(), kCenter, {0.f, 0.f}, {markSize, markSize});
    Image& markImg = mark.gameObject().AddComponent<Image>(kWhite, icon);
    markImg.thickness = markSize * 0.18f;
    markImg.raycastTarget = false;
    const float h = at.height;
    Label("title", card.transform(), title, static_cast<int>(at.title), {1.f, 0.5f},
          {-at.inset, h * 0.17f}, {textWidth, h * 0.3f}, colour)
        .raycastTarget = false;
    Label("line", card.transform(), line, static_cast<int>(at.line), {1.f, 0.5f},
          {-at.inset, -h * 0.17f}, {textWidth, h * 0.22f}, kPorcelain, false)
        .raycastTarget = false;
    card.gameObject().SetActive(false);
    return card.gameObject();
}

}  // namespace

RewardAdPanels& BuildRewardAdPanels(engine::Transform* parent, bool inBattle) {
    const ToastLayout& at = inBattle ? kStrip : kMiddle;
    RectTransform& root = RectTransform::Create("reward panels", parent);
    if (parent) {
        root.Stretch();
    } else {
        auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
        canvas.sortingOrder = kSortingOrder;
        canvas.expand = true;  // any window shape shows the whole layout
    }
    RewardAdPanels& panels = root.gameObject().AddComponent<RewardAdPanels>();
    panels.reward = Toast(root.transform(), at, "reward", Image::Shape::Check, kGo,
                          "REWARD GRANTED!", "Thanks for watching. Enjoy!");
    panels.skipped = Toast(root.transform(), at, "skipped", Image::Shape::Cross, kAction,
                           "AD SKIPPED", "Watch to the end to earn the reward");
    // Offline, trying again will not help: the panel says what will.
    const bool online = engine::Network::IsReachable();
    panels.failed = Toast(root.transform(), at, "failed", Image::Shape::Cross, kStop,
                          online ? "NO AD RIGHT NOW" : "NO NETWORK",
                          online ? "No ad is ready. Try again in a moment"
                                 : "Ads need a connection. Go online to watch one");
    return panels;
}

}  // namespace content
