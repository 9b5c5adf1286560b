/*
 * Builds the daily quests panel and hands its widgets to a QuestsBoard, which receives references
 * while the layout is done here. BuildQuestsPanel lays a dimmed panel with a card over the menu's
 * quests place and makes a row for each quest, with its text, progress bar, count, reward and a
 * hidden DONE cover. The number of rows is read once from PlayerProgress::Data(), so that data has
 * to be available before this runs; without it the card gets no rows.
 */
#include "content/menu/QuestsPanel.h"

#include <string>

#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/QuestsBoard.h"
#include "progression/PlayerProgress.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

// The pitch is measured between row centres, so rows 170 high leave 25 between them.
constexpr Vec2 kRowSize{1400.f, 170.f};
constexpr float kRowPitch = 195.f;

// A horizontal progress bar; returns its fill.
engine::Ref<Image> Bar(engine::Transform& parent, Vec2 position, Vec2 size, Vec4 colour) {
    RectTransform& track = Node("track", parent, {0.f, 0.5f}, position, size);
    Image& face = track.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
    // Half the height as radius gives round ends at whatever size the caller asks for.
    face.cornerRadius = size.y * 0.5f;
    face.raycastTarget = false;
    Image& fill = Fill("fill", track.transform())
                      .gameObject()
                      .AddComponent<Image>(colour, Image::Shape::RoundedRect);
    fill.cornerRadius = size.y * 0.5f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    return engine::Ref<Image>(fill);
}

// Builds quest i of count and returns the references the board keeps. The texts start empty.
QuestsBoard::Row Row(engine::Transform& card, int i, int count) {
    // Centres the rows on the card, then shifts them down by 20. With three quests the centres are
    // at 175, -20 and -215, the first quest on top.
    const float y = (0.5f * (count - 1) - i) * kRowPitch - 20.f;
    RectTransform& rt = Node("quest " + std::to_string(i + 1), card, kCenter, {0.f, y}, kRowSize);
    Panel(rt, kNight, 36.f, false);
    QuestsBoard::Row row;
    row.root = rt.gameObject();
    row.text = Label("text", rt.transform(), "", 50, {0.f, 0.5f}, {50.f, 30.f}, {900.f, 70.f});
    row.text->alignment = engine::TextAnchor::MiddleLeft;
    row.bar = Bar(rt.transform(), {50.f, -38.f}, {900.f, 30.f}, kGo);
    row.count = Label("count", rt.transform(), "", 40, {0.f, 0.5f}, {980.f, -38.f}, {160.f, 50.f},
                      kPorcelain);
    row.count->alignment = engine::TextAnchor::MiddleLeft;
    row.reward =
        Label("reward", rt.transform(), "", 50, {1.f, 0.5f}, {-50.f, 0.f}, {170.f, 70.f}, kGold);
    // The coin goes with the amount: both give way to the tick once the quest is paid.
    Node("coin", row.reward->transform(), {0.f, 0.5f}, {-80.f, 0.f}, {70.f, 70.f})
        .gameObject()
        .AddComponent<Image>(kGold, Image::Shape::Coin);
    row.reward->alignment = engine::TextAnchor::MiddleLeft;
    // Added last, so it draws over the row's text and bar, with the same radius of 36 as the row's
    // own panel. It starts hidden.
    RectTransform& tick = Fill("done", rt.transform());
    Image& shade = tick.gameObject().AddComponent<Image>(Vec4(0.02f, 0.2f, 0.08f, 0.6f),
                                                         Image::Shape::RoundedRect);
    shade.cornerRadius = 36.f;
    Node("tick icon", tick.transform(), {1.f, 0.5f}, {-215.f, 0.f}, {90.f, 90.f})
        .gameObject()
        .AddComponent<Image>(kGo, Image::Shape::Check);
    Label("paid", tick.transform(), "DONE", 50, {1.f, 0.5f}, {-50.f, 0.f}, {160.f, 70.f}, kGo);
    tick.gameObject().SetActive(false);
    row.tick = tick.gameObject();
    return row;
}

}  // namespace

void BuildQuestsPanel(MenuBuild& menu) {
    engine::Transform& place = menu.Place(MenuPlace::Quests);
    // The board sits on the place, which stays awake while the panel is closed, so the menu's
    // button counts the quests done.
    QuestsBoard& board = place.gameObject().AddComponent<QuestsBoard>();
    RectTransform& panel = Fill("quests panel", place);
    panel.gameObject().AddComponent<Image>(kDim);
    RectTransform& card = menu.AddBoardCard(panel.transform(), "DAILY QUESTS");
    const ProgressData* data = PlayerProgress::Data();
    const int count = data ? data->questsPerDay : 0;
    // Stops at kRows, the board's capacity, even if the data asks for more quests a day. With
    // fewer, the remaining entries keep their initial state.
    for (int i = 0; i < count && i < QuestsBoard::kRows; ++i)
        board.rows[i] = Row(card.transform(), i, count);
    board.renewText = Label("renew", card.transform(), "", 40, kBottom, {0.f, 50.f}, {1000.f, 60.f},
                            kPorcelain, false);
    engine::Button& button = menu.AddBoardDoors(panel.gameObject(), card.transform(),
                                                "close quests", MenuButton::Quests);
    // Without a caption buttonText is left unset and the rest of the panel still stands.
    if (engine::Text* caption = CaptionOf(button); ZA_CHECK(caption)) board.buttonText = *caption;
}

}  // namespace content::menu
