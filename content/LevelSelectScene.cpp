/*
 * Builds the level-selection screen in code: one canvas with three stacked panels, for maps,
 * chapters and levels, of which the build leaves the map panel active. Buttons pass taps to a
 * single LevelSelectionManager, which is given the panels, cards, tiles and page arrows while they
 * are being made. A shared ChapterFollow keeps the level list's heading and chosen chapter in step
 * with the page on show; it reads the manager's current page, so handlers run it after the manager
 * call that may change that page. Handlers capture Refs and copies instead of locals, because they
 * run long after the building functions have returned.
 */
#include "content/LevelSelectScene.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDifficulty.h"
#include "combat/AudioManager.h"
#include "content/CoinCounter.h"
#include "content/GameAssets.h"
#include "content/HudStyle.h"
#include "content/PromoWidgets.h"
#include "data/AppController.h"
#include "data/LevelSelectData.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TapWording.h"
#include "engine/ui/Text.h"
#include "frontend/menu/Loading.h"
#include "frontend/promo/QX_CustomIconAdManager.h"
#include "progression/ChapterBtn.h"
#include "progression/HintBob.h"
#include "progression/LevelProgress.h"
#include "progression/LevelRecords.h"
#include "progression/LevelSelectBtn.h"
#include "progression/LevelSelectionManager.h"
#include "progression/MapSelectBtn.h"

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

// The two veils differ mainly in alpha. At 0.9 a tenth of the tile's look still comes through,
// while 0.97 on the chapter cards leaves about 3 percent, so the name under the lock is nearly
// gone.
constexpr Vec4 kVeil{0.04f, 0.05f, 0.11f, 0.9f};
constexpr Vec4 kLockedCard{0.05f, 0.06f, 0.12f, 0.97f};
constexpr Vec4 kDuel{0.72f, 0.36f, 0.86f, 1.f};
constexpr Vec4 kStarSlot{0.04f, 0.08f, 0.2f, 0.55f};

// Works byte by byte on its own copy, so the caller's string is unchanged. In the default C locale
// a to z are raised and other bytes, such as those of accented UTF-8 letters, stay as they are.
std::string Upper(std::string text) {
    // toupper takes a value in the unsigned char range or EOF; a plain char may be negative for
    // bytes above 127, hence the cast before the call.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Scales the colour but keeps alpha, so a darkened gradient end stays as opaque as its start: with
// k 0.62 a red of 0.5 becomes 0.31.
Vec4 Darker(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

RectTransform& MakeCanvas(const std::string& name) {
    RectTransform& rt = RectTransform::Create(name, nullptr);
    rt.gameObject().AddComponent<engine::Canvas>().expand =
        true;  // any window shape shows the whole layout
    return rt;
}

// A full-screen backdrop: a night-blue gradient.
void Backdrop(engine::Transform& canvas) {
    Image& sky =
        Fill("backdrop", canvas).gameObject().AddComponent<Image>(Vec4(0.13f, 0.2f, 0.4f, 1.f));
    sky.gradient = true;
    sky.gradientColor = kNight;
}

// A pointing hand of the first-run hints: a gold arrow above `target`'s spot, pointing down,
// with a "TAP" label; hidden until the screen shows the hints.
Ref<GameObject> Hint(engine::Transform& parent, Vec2 anchor, Vec2 position) {
    RectTransform& root = Node("hint", parent, anchor, position, {120.f, 150.f});
    // Centred on its own middle, so the turn to point down leaves it under the label.
    RectTransform& arrow = Node("arrow", root.transform(), kCenter, {0.f, -25.f}, {90.f, 90.f});
    // The arrow shape points right when unturned, which is why the back arrows turn it by 180
    // degrees; -90 turns it clockwise to point down.
    arrow.transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    Image& img = arrow.gameObject().AddComponent<Image>(kGold, Image::Shape::Arrow);
    // The hint lies over things the player should tap, so its images and text take no raycasts;
    // otherwise the hint itself would catch the tap it asks for.
    img.raycastTarget = false;
    auto& outline = arrow.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = kInk;
    outline.effectDistance = {4.f, 4.f};
    engine::Text& tap =
        Label("tap", root.transform(), "TAP", 34, kTop, {0.f, 0.f}, {150.f, 44.f}, kGold);
    tap.raycastTarget = false;
    tap.gameObject().AddComponent<engine::TapWording>().pattern = "{TAP}";
    root.gameObject().AddComponent<HintBob>();
    root.gameObject().SetActive(false);
    return Ref<GameObject>(root.gameObject());
}

// Narrow enough to clear the coin counter at the top right; a long name shrinks to fit.
Ref<engine::Text> PanelHeading(engine::Transform& panel, const std::string& text) {
    return Ref<engine::Text>(Label("heading", panel, text, 84, kTop, {0.f, -kBannerStrip - 30.f},
                                   {900.f, 110.f}, kGold));
}

// A card's locked look: a veil over it with a lock; the caller adds what opens it.
RectTransform& LockVeil(engine::Transform& card, Vec4 colour, float iconY, float iconSize) {
    // Callers make the veil after the card's other content so that it covers it, and then add
    // their caption as its child. Hiding the one returned object therefore removes veil, lock and
    // caption together.
    RectTransform& veil = Fill("lock", card);
    Image& img = veil.gameObject().AddComponent<Image>(colour, Image::Shape::RoundedRect);
    img.cornerRadius = 36.f;
    // Neither the veil nor its lock catches taps. Whether a locked card responds is decided by its
    // button, not by what covers it.
    img.raycastTarget = false;
    Node("lock icon", veil.transform(), kCenter, {0.f, iconY}, {iconSize, iconSize})
        .gameObject()
        .AddComponent<Image>(kPorcelain, Image::Shape::Lock)
        .raycastTarget = false;
    return veil;
}

// A coloured rim behind a card's face, hidden until the card is the chosen one.
RectTransform& Rim(const std::string& name, engine::Transform& card, Vec4 colour, float grow,
                   float radius) {
    // A negative inset makes the rim larger than the card by `grow` on each side. Callers pass a
    // radius of the face's 36 plus the growth, 36 + 10 = 46 or 36 + 12 = 48, so the rim keeps an
    // even width round the corners. They also create it before the face, so just the overhang
    // shows.
    RectTransform& rim = Fill(name, card, -grow);
    Image& img = rim.gameObject().AddComponent<Image>(colour, Image::Shape::RoundedRect);
    img.cornerRadius = radius;
    img.raycastTarget = false;
    rim.gameObject().SetActive(false);
    return rim;
}

// The arrow at the top left that steps back a screen.
engine::Button& BackArrow(engine::Transform& panel, std::function<void()> onClick) {
    engine::Button& back = IconButton("back", panel, Image::Shape::Arrow, kQuiet, kTopLeft,
                                      {40.f, -kBannerStrip - 15.f}, 120.f, std::move(onClick));
    if (Image* icon = IconOf(back); ZA_CHECK(icon))
        icon->transform().SetLocalEulerAngles({0.f, 0.f, 180.f});
    return back;
}

// The level list names the chapter of the page on show; paging into an open chapter chooses
// it, as tapping its card would have.
struct ChapterFollow {
    Ref<LevelSelectionManager> lsm;
    Ref<engine::Text> levelsHeading;
    std::string map;
    // These three lists run in parallel, one entry per chapter in order, and are indexed together
    // below. firstPages must be ascending for the search to find the right chapter.
    std::vector<Ref<ChapterBtn>> chapters;
    std::vector<std::string> names;
    std::vector<int> firstPages;

    void operator()() const {
        // With no manager, or before chapters are added, there is no page or chapter to follow, so
        // the call does nothing. Handlers can therefore run it without testing the manager again.
        if (!lsm || chapters.empty()) return;
        // Finds the last chapter that starts at or before the current page. With first pages 0, 2
        // and 5 and page 3, c moves to 1 since 2 <= 3, then stops since 5 > 3. Pages before the
        // second chapter's start fall to chapter 0.
        size_t c = 0;
        while (c + 1 < firstPages.size() && firstPages[c + 1] <= lsm->CrntPage)
            ++c;
        // The heading changes even when the chapter is locked, so the player can page through and
        // read the names of chapters that are not open yet; the choice of chapter below is
        // stricter.
        if (levelsHeading) levelsHeading->text = map + ": " + names[c];
        ChapterBtn* chapter = chapters[c].get();
        // A locked chapter is never chosen by paging, and a chapter that is already selected is
        // not selected again, so turning pages inside one chapter leaves the selection untouched.
        if (chapter && !chapter->locked && AppController::SelectedChapter != chapter->id)
            lsm->SelectChapter(*chapter);
    }
};
using Follow = std::shared_ptr<ChapterFollow>;

// A map card's band with its number, its name, and the words of its tier of the challenge at
// the difficulty in force.
void MapTitle(engine::Transform& card, int id, const LevelSelectData::Map& map) {
    RectTransform& band = Node("band", card, kTop, {0.f, -20.f}, {280.f, 220.f});
    Image& bandImg = band.gameObject().AddComponent<Image>(map.colour, Image::Shape::RoundedRect);
    bandImg.cornerRadius = 26.f;
    bandImg.gradient = true;
    bandImg.gradientColor = Darker(map.colour, 0.62f);
    bandImg.raycastTarget = false;
    Label("number", band.transform(), std::to_string(id + 1), 150, kCenter, {0.f, 0.f},
          {240.f, 190.f}, kWhite)
        .raycastTarget = false;
    Label("name", card, map.name, 44, kTop, {0.f, -250.f}, {300.f, 56.f}, kWhite).raycastTarget =
        false;
    Label("danger", card, Upper(BattleDifficulty::TierFor(id, BattleDifficulty::Current()).name),
          28, kTop, {0.f, -304.f}, {300.f, 40.f}, kGold, false)
        .raycastTarget = false;
}

// How much of a map is done: a bar and its percentage, both filled in by the map's button.
struct MapBar {
    Image& fill;
    engine::Text& percent;
};

MapBar MapProgress(engine::Transform& card, const LevelSelectData::Map& map) {
    RectTransform& bar = Node("progress", card, kTop, {0.f, -352.f}, {250.f, 30.f});
    Image& barBg = bar.gameObject().AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    barBg.cornerRadius = 15.f;
    barBg.raycastTarget = false;
    // The fill is inset by 4 inside a bar 30 high. The bar's radius of 15 is half its height,
    // giving round ends, and the fill's 11 is 15 - 4, so the dark border stays even round the
    // ends.
    Image& fill = Fill("fill", bar.transform(), 4.f)
                      .gameObject()
                      .AddComponent<Image>(map.colour, Image::Shape::RoundedRect);
    fill.cornerRadius = 11.f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    fill.raycastTarget = false;
    engine::Text& percent =
        Label("percentage", card, "0", 40, kTop, {-70.f, -392.f}, {130.f, 56.f}, kPorcelain);
    // Number and sign are separate texts meeting near the middle: the number's box ends at -70 +
    // 65 = -5 and the sign's begins at 72 - 75 = -3. Aligning them towards each other keeps them
    // together whether the number has one digit or three.
    percent.alignment = engine::TextAnchor::MiddleRight;
    percent.raycastTarget = false;
    engine::Text& sign = Label("percent sign", card, "% DONE", 30, kTop, {72.f, -394.f},
                               {150.f, 50.f}, kPorcelain, false);
    sign.alignment = engine::TextAnchor::MiddleLeft;
    sign.raycastTarget = false;
    return {fill, percent};
}

// A map's card: its colour band and number, the name, how much of it is done, and while
// locked a veil with a lock and what opens it.
MapSelectBtn& MapCard(engine::Transform& panel, int id, const LevelSelectData::Map& map,
                      const std::string& previousName) {
    RectTransform& card =
        Node("map " + std::to_string(id), panel, kCenter, {(id - 2) * 350.f, 10.f}, {320.f, 470.f});
    Image& face = card.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
    face.cornerRadius = 36.f;
    auto& selected = card.gameObject().AddComponent<engine::Outline>();
    selected.effectColor = kGold;
    selected.effectDistance = {8.f, 8.f};
    selected.SetEnabled(false);
    auto& shadow = card.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    shadow.effectDistance = {0.f, -10.f};
    shadow.softness = 12.f;
    auto& button = card.gameObject().AddComponent<engine::Button>();
    button.interactable = false;           // the authored look is locked; the component opens it
    button.colors.disabledColor = kWhite;  // the veil shows the lock, not a faded card
    MapTitle(card.transform(), id, map);
    const MapBar bar = MapProgress(card.transform(), map);

    // The veil takes 16 percent of the map's own colour, so a locked card keeps a dark tint of its
    // map in place of one common grey.
    const Vec4 veilColour{map.colour.r * 0.16f, map.colour.g * 0.16f, map.colour.b * 0.16f, 0.97f};
    RectTransform& veil = LockVeil(card.transform(), veilColour, 70.f, 130.f);
    engine::Text& caption = Label("lock caption", veil.transform(),
                                  "WIN " + std::to_string(MapSelectBtn::kOpensAbove + 1) +
                                      " LEVELS\nOF " + Upper(previousName),
                                  32, kTop, {0.f, -300.f}, {290.f, 110.f}, kPorcelain);
    caption.raycastTarget = false;

    // The button component is added last, once the parts it drives exist. Its fields are filled
    // after AddComponent returns, so code that runs inside that call cannot rely on them yet.
    auto& btn = card.gameObject().AddComponent<MapSelectBtn>();
    btn.id = id;
    btn._btn = button;
    btn._outline = selected;
    btn._lockObj = veil.gameObject();
    btn._text = caption.gameObject();
    btn._percentageFillImage = bar.fill;
    btn._percentageText = bar.percent;
    return btn;
}

// The map panel's cards in a row: a card opens its map's chapters, map 0's levels at once.
void AddMapCards(LevelSelectionManager& lsm, engine::Transform& modePanel,
                 Ref<GameObject> chapterPanel, Ref<engine::Text> chapterHeading,
                 const Follow& follow) {
    const LevelSelectData& data = LevelSelect();
    const Ref<LevelSelectionManager> lsmRef(lsm);
    for (int m = 0; m < LevelSelectData::kMaps; ++m) {
        // The number of cards is fixed by kMaps, not by the data. If the data lists fewer maps,
        // the rest get a numbered name and a neutral colour: index 3 becomes MAP 4.
        const LevelSelectData::Map map =
            m < static_cast<int>(data.maps.size())
                ? data.maps[m]
                : LevelSelectData::Map{"MAP " + std::to_string(m + 1), kQuiet};
        // The name goes into the lock caption. Map 0 has no map before it and gets an empty name,
        // as does a card whose predecessor is absent from the data.
        const std::string previous =
            m >= 1 && m - 1 < static_cast<int>(data.maps.size()) ? data.maps[m - 1].name : "";
        MapSelectBtn& btn = MapCard(modePanel, m, map, previous);
        Ref<MapSelectBtn> btnRef(btn);
        // The handler captures this copy by value, since `map` ends with the loop pass while the
        // handler lives on with the button.
        const std::string name = map.name;
        btn._btn->onClick.Add([lsmRef, btnRef, chapterPanel, chapterHeading, name, follow] {
            if (!lsmRef || !btnRef) return;
            lsmRef->MapOk(*btnRef);  // marks the level START plays, on its page
            // The map's name must be set before the follower runs, as it forms the first half of
            // the level heading. For maps other than 0 it waits here until a chapter card is
            // tapped, and that tap runs the follower.
            follow->map = name;
            // Map 0 goes straight to its levels; the others choose a chapter first.
            if (btnRef->id != 0) {
                if (chapterHeading) chapterHeading->text = name + ": Chapters";
                engine::Show(chapterPanel, true);
            } else {
                (*follow)();
            }
        });
        // Cards are added in id order, so an index into this list is also the map's id.
        lsm._mapBtns.emplace_back(btn);
    }
    // Placed at x -700, the column of map 0, since (0 - 2) * 350 = -700. This hint goes into the
    // finger list before the START hint, because the map cards are built before the page controls.
    lsm._fingerImages.push_back(Hint(modePanel, kCenter, {-700.f, 320.f}));
    PromoBanner(modePanel, kBottom, {0.f, 110.f}, Promotions());
}

// A chapter's card: its number, name and range of levels, and while locked a veil saying
// which level opens it.
ChapterBtn& ChapterCard(engine::Transform& panel, int c,
                        const std::vector<LevelSelectData::Chapter>& chapters) {
    const int chapterCount = static_cast<int>(chapters.size());
    const LevelSelectData::Chapter& chapter = chapters[c];
    // Centres the row for any number of chapters: two lie at -240 and 240, three at -480, 0 and
    // 480. A card is 420 wide, so neighbours stand 60 apart.
    RectTransform& card = Node("chapter " + std::to_string(c), panel, kCenter,
                               {(c - (chapterCount - 1) * 0.5f) * 480.f, -20.f}, {420.f, 420.f});
    RectTransform& glow = Rim("outline", card.transform(), kGold, 10.f, 46.f);
    RectTransform& faceRt = Fill("face", card.transform());
    Image& face = faceRt.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
    face.cornerRadius = 36.f;
    face.gradient = true;
    face.gradientColor = kNight;
    auto& button = card.gameObject().AddComponent<engine::Button>();
    // The button sits on the card's root, which has no image of its own, so its colour changes are
    // pointed at the face.
    button.targetGraphic = face;
    button.colors.disabledColor = kWhite;  // the veil shows the lock
    Label("number", card.transform(), "CHAPTER " + std::to_string(c + 1), 40, kTop, {0.f, -50.f},
          {380.f, 60.f}, kLens)
        .raycastTarget = false;
    Label("name", card.transform(), chapter.name, 64, kCenter, {0.f, 20.f}, {380.f, 90.f}, kWhite)
        .raycastTarget = false;
    // The range follows from page starts, counting from 1 for the label. With 5 levels a page and
    // chapters starting on pages 0 and 2, the first reads 1-10 and the second starts at 11. The
    // last chapter has no successor to end it, so it runs to the map's last level.
    const int first = chapter.firstPage * LevelSelectionManager::kLevelsPerPage + 1;
    const int last = c + 1 < chapterCount
                         ? chapters[c + 1].firstPage * LevelSelectionManager::kLevelsPerPage
                         : LevelProgress::kLevelsPerMap;
    Label("levels", card.transform(),
          "LEVELS " + std::to_string(first) + "-" + std::to_string(last), 34, kBottom, {0.f, 60.f},
          {380.f, 50.f}, kPorcelain, false)
        .raycastTarget = false;
    RectTransform& lockRt = LockVeil(card.transform(), kLockedCard, 30.f, 120.f);
    // The threshold counts from 0 and the caption from 1, so a threshold of 10 reads REACH LEVEL
    // 11. At zero or below there is nothing to reach and the caption stays empty.
    const int threshold = ChapterBtn::Threshold(c);
    Label("lock caption", lockRt.transform(),
          threshold > 0 ? "REACH LEVEL " + std::to_string(threshold + 1) : "", 34, kBottom,
          {0.f, 60.f}, {380.f, 50.f}, kPorcelain)
        .raycastTarget = false;

    auto& cb = card.gameObject().AddComponent<ChapterBtn>();
    cb.id = c;
    cb._btn = button;
    cb._outline = glow.gameObject();
    cb.LockImage = lockRt.gameObject();
    // The component takes indices from 0 with both ends included, so a card labelled 1-10 stores 0
    // and 9.
    cb.firstLevel = first - 1;
    cb.lastLevel = last - 1;
    return cb;
}

// The chapter panel's cards; a card opens the level list on its first page.
void AddChapterCards(LevelSelectionManager& lsm, engine::Transform& chapterPanel,
                     const Follow& follow) {
    const LevelSelectData& data = LevelSelect();
    // With no chapters in the data a single one starting on page 0 stands in. It then covers the
    // whole map, so the panel still has a card and the follower has a chapter to name.
    const auto chapters = data.chapters.empty()
                              ? std::vector<LevelSelectData::Chapter>{{"CHAPTER 1", 0}}
                              : data.chapters;
    const Ref<LevelSelectionManager> lsmRef(lsm);
    for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
        ChapterBtn& cb = ChapterCard(chapterPanel, c, chapters);
        Ref<ChapterBtn> cbRef(cb);
        // These three pushes belong together: leaving one out would shift the follower's lists
        // against each other and pair a chapter with the wrong name or first page.
        follow->chapters.push_back(cbRef);
        follow->names.push_back(chapters[c].name);
        follow->firstPages.push_back(chapters[c].firstPage);
        cb._btn->onClick.Add([lsmRef, cbRef, follow] {
            if (!lsmRef || !cbRef) return;
            // The manager goes first because it sets the page that the follower then reads; the
            // other way round, the heading would name the chapter of the page shown before.
            lsmRef->ChapterNextBtn(*cbRef);  // opens on the page of the level START plays
            (*follow)();
        });
    }
}

// The stars of a level's best win along the top of its tile, in dark slots until earned.
std::vector<Ref<GameObject>> StarRow(engine::Transform& tile) {
    std::vector<Ref<GameObject>> stars;
    for (int s = 0; s < LevelRecords::kMaxStars; ++s) {
        RectTransform& slot = Node("star slot " + std::to_string(s), tile, kTop,
                                   {(s - 1.5f) * 46.f, -14.f}, {40.f, 40.f});
        slot.gameObject().AddComponent<Image>(kStarSlot, Image::Shape::Star).raycastTarget = false;
        RectTransform& star = Fill("star", slot.transform());
        star.gameObject().AddComponent<Image>(kGold, Image::Shape::Star).raycastTarget = false;
        // The gold star is a child of its slot, so while it is inactive the dark slot remains
        // visible. The returned list holds the gold stars alone, in order from the left.
        star.gameObject().SetActive(false);
        stars.emplace_back(star.gameObject());
    }
    return stars;
}

// A level's tile: its number, stars and lock, and the two outline styles behind the face, of
// which the chosen level shows one.
LevelSelectBtn& LevelTile(engine::Transform& page, int id, int slot) {
    RectTransform& tile = Node("level " + std::to_string(id), page, kCenter,
                               {(slot - 2) * 290.f, 0.f}, {240.f, 290.f});
    RectTransform& common = Rim("outline", tile.transform(), kGold, 12.f, 48.f);
    RectTransform& duel = Rim("duel outline", tile.transform(), kDuel, 12.f, 48.f);
    RectTransform& faceRt = Fill("face", tile.transform());
    Image& face = faceRt.gameObject().AddComponent<Image>(kLens, Image::Shape::RoundedRect);
    face.cornerRadius = 36.f;
    face.gradient = true;
    face.gradientColor = Darker(kLens, 0.6f);
    auto& shadow = faceRt.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0.f, 0.f, 0.f, 0.45f};
    shadow.effectDistance = {0.f, -8.f};
    shadow.softness = 10.f;
    auto& button = tile.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = face;
    button.colors.disabledColor = kWhite;  // the veil shows the lock
    engine::Text& number = Label("number", tile.transform(), std::to_string(id + 1), 120, kCenter,
                                 {0.f, 20.f}, {220.f, 160.f}, kWhite);
    number.raycastTarget = false;
    engine::Text& caption = Label("caption", tile.transform(), "LEVEL", 32, kBottom, {0.f, 30.f},
                                  {220.f, 46.f}, kPorcelain, false);
    caption.raycastTarget = false;
    std::vector<Ref<GameObject>> stars = StarRow(tile.transform());
    RectTransform& lockRt = LockVeil(tile.transform(), kVeil, 10.f, 110.f);

    auto& lb = tile.gameObject().AddComponent<LevelSelectBtn>();
    lb.id = id;
    lb._obj = Objectives();
    lb._btn = button;
    lb._LevelText = number;
    lb._lockObj = lockRt.gameObject();
    lb._stars = std::move(stars);
    lb._caption = caption;
    lb.OutlineImg_Common = common.gameObject();
    lb.OutlineImg_1v1 = duel.gameObject();
    // The default outline is the same object as the common one, not a third rim, so hiding either
    // field's object hides both.
    lb.Default_Outline = common.gameObject();
    Ref<LevelSelectBtn> lbRef(lb);
    // The handler holds a Ref to the tile's component and tests it when tapped, so it does not
    // depend on the local reference used here.
    button.onClick.Add([lbRef] {
        if (lbRef) lbRef->SelectLevel();
    });
    return lb;
}

// The level panel's pages of tiles, all hidden; the manager shows the page in play.
void AddLevelPages(LevelSelectionManager& lsm, engine::Transform& levelsPanel) {
    constexpr int kPerPage = LevelSelectionManager::kLevelsPerPage;
    // Tiles are built once for the number of levels in a map and not per map, so choosing another
    // map changes what they stand for and not how many there are. The page count rounds up: 12
    // levels at 5 a page make three pages.
    for (int page = 0; page * kPerPage < LevelProgress::kLevelsPerMap; ++page) {
        RectTransform& pageRt = Node("page " + std::to_string(page), levelsPanel, kCenter,
                                     {0.f, 20.f}, {1500.f, 340.f});
        for (int slot = 0; slot < kPerPage; ++slot) {
            const int id = page * kPerPage + slot;
            // Ends a last page that is not full: with 12 levels at 5 a page, the third page stops
            // after ids 10 and 11.
            if (id >= LevelProgress::kLevelsPerMap) break;
            // Tiles are appended in id order and pages in page order, so a level's id and a page's
            // number serve as indices into the two lists.
            lsm._levelselctBtns.emplace_back(LevelTile(pageRt.transform(), id, slot));
        }
        pageRt.gameObject().SetActive(false);
        lsm.Pages.emplace_back(pageRt.gameObject());
    }
}

// The arrows either side of the pages, START under them and its first-run hint.
void AddPageControls(LevelSelectionManager& lsm, engine::Transform& levelsPanel,
                     const Follow& follow) {
    const Ref<LevelSelectionManager> lsmRef(lsm);
    // This helper borrows the function's arguments by reference, which works because it is called
    // before the function returns. The click handler inside it outlives the function and so
    // captures copies.
    const auto pageArrow = [&](const char* name, float x, int step) -> engine::Button& {
        return IconButton(name, levelsPanel, Image::Shape::Arrow, kAction, kCenter, {x, 20.f},
                          130.f, [lsmRef, follow, step] {
                              AudioManager::Play("Btn1Sound");
                              // The page has to change before the follower runs, since the
                              // follower works out the chapter from the manager's current page.
                              if (lsmRef) lsmRef->SwitchPage(step);
                              (*follow)();
                          });
    };
    engine::Button& prev = pageArrow("previous page", -830.f, -1);
    if (Image* icon = IconOf(prev); ZA_CHECK(icon))
        icon->transform().SetLocalEulerAngles({0.f, 0.f, 180.f});
    engine::Button& next = pageArrow("next page", 830.f, 1);
    prev.navRole = engine::Selectable::NavRole::PagePrevious;
    next.navRole = engine::Selectable::NavRole::PageNext;
    lsm.PrevPage = prev.gameObject();
    lsm.NextPage = next.gameObject();
    TextButton("start", levelsPanel, "START", kGo, kBottom, {0.f, 90.f}, {560.f, 170.f},
               Image::Shape::Play, [lsmRef] {
                   if (lsmRef) lsmRef->StartBtn();
               });
    lsm._fingerImages.push_back(Hint(levelsPanel, kBottom, {0.f, 250.f}));
}

// The manager gets an object of its own outside the canvas, so hiding a panel does not deactivate
// it. Both loading fields refer to the same loading screen.
LevelSelectionManager& Manager() {
    Loading& loading = LoadingScreen();
    auto& lsm = GameObject::Create("LevelSelectionManager").AddComponent<LevelSelectionManager>();
    lsm._loadingScreen = loading;
    lsm._loading = loading;
    lsm.my_LevelCardList = nullptr;
    return lsm;
}

}  // namespace

void BuildLevelSelectScene() {
    RectTransform& canvas = MakeCanvas("level selection");
    // The backdrop is made first so that the counter and panels lie over it.
    Backdrop(canvas.transform());
    CoinCounter(canvas.transform(), kTopRight, {-40.f, -kBannerStrip - 25.f});
    LevelSelectionManager& lsm = Manager();
    const Ref<LevelSelectionManager> lsmRef(lsm);

    RectTransform& modePanel = Fill("mode panel", canvas.transform());
    RectTransform& chapterPanel = Fill("chapter panel", canvas.transform());
    RectTransform& levelsPanel = Fill("levels panel", canvas.transform());
    const Ref<GameObject> mode(modePanel.gameObject());
    const Ref<GameObject> chapter(chapterPanel.gameObject());
    const Ref<GameObject> levels(levelsPanel.gameObject());
    lsm._modePanel = mode;
    lsm._chapterPanel = chapter;
    lsm._levelsPanel = levels;

    PanelHeading(modePanel.transform(), "CHOOSE A MAP");
    engine::Button& home = IconButton("back", modePanel.transform(), Image::Shape::Home, kQuiet,
                                      kTopLeft, {40.f, -kBannerStrip - 15.f}, 120.f, [lsmRef] {
                                          if (lsmRef) lsmRef->BackBtn();
                                      });
    // Must exist before the cards and page arrows, whose handlers capture it. Its level heading
    // starts empty, because there is no map or chapter to name until a tap runs the follower.
    auto follow = std::make_shared<ChapterFollow>();
    follow->lsm = lsmRef;
    follow->levelsHeading = PanelHeading(levelsPanel.transform(), "");
    Ref<engine::Text> chapterHeading = PanelHeading(chapterPanel.transform(), "CHOOSE A CHAPTER");
    AddMapCards(lsm, modePanel.transform(), chapter, chapterHeading, follow);

    AddChapterCards(lsm, chapterPanel.transform(), follow);
    engine::Button& chapterBack = BackArrow(chapterPanel.transform(), [chapter, mode] {
        engine::Show(chapter, false);
        engine::Show(mode, true);
        AudioManager::Play("Btn3Sound");
    });
    // Panels are filled before being hidden. With this one and the level panel switched off, the
    // map choice is what the build leaves on show.
    chapterPanel.gameObject().SetActive(false);

    AddLevelPages(lsm, levelsPanel.transform());
    AddPageControls(lsm, levelsPanel.transform(), follow);
    engine::Button& levelsBack =
        BackArrow(levelsPanel.transform(), [lsmRef, levels, chapter, mode] {
            if (!lsmRef) return;
            lsmRef->BackBtn1();
            // Back to where the player came from: map 0 skips the chapters.
            engine::Show(levels, false);
            engine::Show(AppController::SelectedEnvironment == 0 ? mode : chapter, true);
        });
    QX_CustomIconAdManager& icon =
        PromoIcon(levelsPanel.transform(), {1.f, 0.f}, {-150.f, 130.f}, 170.f, Promotions());
    lsm._adIcon = icon;
    icon.GetComponent<engine::Button>()->onClick.Add([lsmRef] {
        if (lsmRef) lsmRef->ADZorbul();
    });
    levelsPanel.gameObject().SetActive(false);

    // Listed from the innermost panel outwards: levels, chapters, then the map panel's home
    // button. Keep that order when adding a panel.
    lsm._backButtons = {Ref<engine::Button>(levelsBack), Ref<engine::Button>(chapterBack),
                        Ref<engine::Button>(home)};
}

}  // namespace content
