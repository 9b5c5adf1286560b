/*
 * Builds the achievements board in its place on the main menu: a dimming panel, a card on it, and
 * one cell per achievement in a two-column grid. Widgets are made once with empty texts, and the
 * references to those that change go into the AchievementsBoard component on the panel. The menu
 * builder supplies the card, the closing cross and the button that opens the board, and hides the
 * panel at the end.
 */
#include "content/menu/AchievementsPanel.h"

#include <string>

#include "content/HudStyle.h"
#include "content/menu/MenuBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/menu/AchievementsBoard.h"
#include "progression/PlayerProgress.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content::menu {
namespace {

// Cell's column offset of 0.5 is the middle of two columns, so the grid is centred only while this
// is 2.
constexpr int kColumns = 2;
constexpr Vec2 kCellSize{740.f, 108.f};
// Measured from centre to centre, which leaves gaps of 30 between columns and 10 between rows.
constexpr Vec2 kPitch{770.f, 118.f};

AchievementsBoard::Cell Cell(engine::Transform& card, int i, int rows) {
    const int column = i % kColumns, row = i / kColumns;
    // The grid is centred on the card, then dropped by 30. With 5 achievements there are 3 rows,
    // and i = 4 falls in column 0, row 2: x = -0.5 * 770 = -385, y = (1 - 2) * 118 - 30 = -148.
    const Vec2 at{(column - 0.5f) * kPitch.x, (0.5f * (rows - 1) - row) * kPitch.y - 30.f};
    RectTransform& rt = Node("achievement " + std::to_string(i + 1), card, kCenter, at, kCellSize);
    Panel(rt, kNight, 28.f, false);
    AchievementsBoard::Cell cell;
    // Behind the contents: the mark of the next one to get.
    RectTransform& next = Fill("next", rt.transform(), -4.f);
    Image& glow = next.gameObject().AddComponent<Image>(Vec4(1.f, 0.8f, 0.2f, 0.3f),
                                                        Image::Shape::RoundedRect);
    glow.cornerRadius = 30.f;
    glow.raycastTarget = false;
    Label("next label", next.transform(), "NEXT", 28, {1.f, 0.5f}, {-24.f, 24.f}, {120.f, 40.f},
          kGold);
    cell.next = next.gameObject();

    cell.text = Label("text", rt.transform(), "", 38, {0.f, 0.5f}, {110.f, 22.f}, {480.f, 50.f});
    cell.text->alignment = engine::TextAnchor::MiddleLeft;
    RectTransform& track =
        Node("track", rt.transform(), {0.f, 0.5f}, {110.f, -26.f}, {420.f, 20.f});
    Image& face = track.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
    face.cornerRadius = 10.f;
    Image& fill = Fill("fill", track.transform())
                      .gameObject()
                      .AddComponent<Image>(kLens, Image::Shape::RoundedRect);
    fill.cornerRadius = 10.f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    cell.bar = fill;
    cell.count = Label("count", rt.transform(), "", 30, {0.f, 0.5f}, {550.f, -26.f}, {170.f, 40.f},
                       kPorcelain, false);
    cell.count->alignment = engine::TextAnchor::MiddleLeft;

    // The medal: grey until the achievement is done, then gold with a tick.
    Node("medal", rt.transform(), {0.f, 0.5f}, {18.f, 0.f}, {76.f, 76.f})
        .gameObject()
        .AddComponent<Image>(kQuiet, Image::Shape::Star);
    // Has the grey star's spot and size and is made after it, so switching on this one object
    // covers the medal and brings the tick along as its child.
    RectTransform& tick = Node("done", rt.transform(), {0.f, 0.5f}, {18.f, 0.f}, {76.f, 76.f});
    tick.gameObject().AddComponent<Image>(kGold, Image::Shape::Star);
    Node("tick", tick.transform(), {1.f, 0.f}, {10.f, -6.f}, {44.f, 44.f})
        .gameObject()
        .AddComponent<Image>(kGo, Image::Shape::Check);
    tick.gameObject().SetActive(false);
    cell.tick = tick.gameObject();
    return cell;
}

}  // namespace

void BuildAchievementsPanel(MenuBuild& menu) {
    engine::Transform& place = menu.Place(MenuPlace::Achievements);
    RectTransform& panel = Fill("achievements panel", place);
    panel.gameObject().AddComponent<Image>(kDim);
    AchievementsBoard& board = panel.gameObject().AddComponent<AchievementsBoard>();
    RectTransform& card = menu.AddBoardCard(panel.transform(), "ACHIEVEMENTS");
    const ProgressData* data = PlayerProgress::Data();
    // Without progress data the board gets no cells, but its summary, cross and opening button are
    // still made.
    const int count = data ? static_cast<int>(data->achievements.size()) : 0;
    // Rounds up so that an odd last achievement gets a row of its own: 5 gives (5 + 1) / 2 = 3,
    // while 0 gives 0.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i)
        board.cells.push_back(Cell(card.transform(), i, rows));
    board.summary = Label("summary", card.transform(), "", 40, kBottom, {0.f, 22.f}, {1000.f, 60.f},
                          kPorcelain, false);
    menu.AddBoardDoors(panel.gameObject(), card.transform(), "close achievements",
                       MenuButton::Achievements);
}

}  // namespace content::menu
