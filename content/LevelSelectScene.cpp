#include "content/LevelSelectScene.h"

#include <cctype>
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

constexpr Vec4 kVeil{0.04f, 0.05f, 0.11f, 0.9f};
constexpr Vec4 kLockedCard{0.05f, 0.06f, 0.12f, 0.97f};
constexpr Vec4 kDuel{0.72f, 0.36f, 0.86f, 1.f};
constexpr Vec4 kStarSlot{0.04f, 0.08f, 0.2f, 0.55f};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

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
    arrow.transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    Image& img = arrow.gameObject().AddComponent<Image>(kGold, Image::Shape::Arrow);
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

    RectTransform& band = Node("band", card.transform(), kTop, {0.f, -20.f}, {280.f, 220.f});
    Image& bandImg = band.gameObject().AddComponent<Image>(map.colour, Image::Shape::RoundedRect);
    bandImg.cornerRadius = 26.f;
    bandImg.gradient = true;
    bandImg.gradientColor = Darker(map.colour, 0.62f);
    bandImg.raycastTarget = false;
    Label("number", band.transform(), std::to_string(id + 1), 150, kCenter, {0.f, 0.f},
          {240.f, 190.f}, kWhite)
        .raycastTarget = false;
    Label("name", card.transform(), map.name, 44, kTop, {0.f, -250.f}, {300.f, 56.f}, kWhite)
        .raycastTarget = false;
    // How hard it is at the difficulty in force: the words of its tier of the challenge.
    Label("danger", card.transform(),
          Upper(BattleDifficulty::TierFor(id, BattleDifficulty::Current()).name), 28, kTop,
          {0.f, -304.f}, {300.f, 40.f}, kGold, false)
        .raycastTarget = false;

    RectTransform& bar = Node("progress", card.transform(), kTop, {0.f, -352.f}, {250.f, 30.f});
    Image& barBg = bar.gameObject().AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    barBg.cornerRadius = 15.f;
    barBg.raycastTarget = false;
    Image& fill = Fill("fill", bar.transform(), 4.f)
                      .gameObject()
                      .AddComponent<Image>(map.colour, Image::Shape::RoundedRect);
    fill.cornerRadius = 11.f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    fill.raycastTarget = false;
    engine::Text& percent = Label("percentage", card.transform(), "0", 40, kTop, {-70.f, -392.f},
                                  {130.f, 56.f}, kPorcelain);
    percent.alignment = engine::TextAnchor::MiddleRight;
    percent.raycastTarget = false;
    engine::Text& sign = Label("percent sign", card.transform(), "% DONE", 30, kTop, {72.f, -394.f},
                               {150.f, 50.f}, kPorcelain, false);
    sign.alignment = engine::TextAnchor::MiddleLeft;
    sign.raycastTarget = false;

    // The locked look: a veil over the card with a lock and what it takes to open the map.
    RectTransform& veil = Fill("lock", card.transform());
    const Vec4 veilColour{map.colour.r * 0.16f, map.colour.g * 0.16f, map.colour.b * 0.16f, 0.97f};
    Image& veilImg = veil.gameObject().AddComponent<Image>(veilColour, Image::Shape::RoundedRect);
    veilImg.cornerRadius = 36.f;
    veilImg.raycastTarget = false;
    Node("lock icon", veil.transform(), kCenter, {0.f, 70.f}, {130.f, 130.f})
        .gameObject()
        .AddComponent<Image>(kPorcelain, Image::Shape::Lock)
        .raycastTarget = false;
    engine::Text& caption = Label("lock caption", veil.transform(),
                                  "WIN " + std::to_string(MapSelectBtn::kOpensAbove + 1) +
                                      " LEVELS\nOF " + Upper(previousName),
                                  32, kTop, {0.f, -300.f}, {290.f, 110.f}, kPorcelain);
    caption.raycastTarget = false;

    auto& btn = card.gameObject().AddComponent<MapSelectBtn>();
    btn.id = id;
    btn._btn = button;
    btn._outline = selected;
    btn._lockObj = veil.gameObject();
    btn._text = caption.gameObject();
    btn._percentageFillImage = fill;
    btn._percentageText = percent;
    return btn;
}

}  // namespace

void BuildLevelSelectScene() {
    const LevelSelectData& data = LevelSelect();
    RectTransform& canvas = MakeCanvas("level selection");
    Backdrop(canvas.transform());
    CoinCounter(canvas.transform(), kTopRight, {-40.f, -kBannerStrip - 25.f});
    Loading& loading = LoadingScreen();

    GameObject& managerObject = GameObject::Create("LevelSelectionManager");
    auto& lsm = managerObject.AddComponent<LevelSelectionManager>();
    Ref<LevelSelectionManager> lsmRef(lsm);
    lsm._loadingScreen = loading;
    lsm._loading = loading;
    lsm.my_LevelCardList = nullptr;

    RectTransform& modePanel = Fill("mode panel", canvas.transform());
    RectTransform& chapterPanel = Fill("chapter panel", canvas.transform());
    RectTransform& levelsPanel = Fill("levels panel", canvas.transform());
    lsm._modePanel = modePanel.gameObject();
    lsm._chapterPanel = chapterPanel.gameObject();
    lsm._levelsPanel = levelsPanel.gameObject();

    // --- the map panel -----------------------------------------------------------------------
    PanelHeading(modePanel.transform(), "CHOOSE A MAP");
    engine::Button& home = IconButton("back", modePanel.transform(), Image::Shape::Home, kQuiet,
                                      kTopLeft, {40.f, -kBannerStrip - 15.f}, 120.f, [lsmRef] {
                                          if (lsmRef) lsmRef->BackBtn();
                                      });
    Ref<engine::Text> levelsHeading = PanelHeading(levelsPanel.transform(), "");
    Ref<engine::Text> chapterHeading = PanelHeading(chapterPanel.transform(), "CHOOSE A CHAPTER");
    // The level list names the chapter of the page on show; paging into an open chapter chooses
    // it, as tapping its card would have.
    struct Shown {
        std::string map;
        std::vector<Ref<ChapterBtn>> chapters;
        std::vector<std::string> names;
        std::vector<int> firstPages;
    };
    auto shown = std::make_shared<Shown>();
    const auto followChapter = [lsmRef, levelsHeading, shown] {
        if (!lsmRef || shown->chapters.empty()) return;
        size_t c = 0;
        while (c + 1 < shown->firstPages.size() && shown->firstPages[c + 1] <= lsmRef->CrntPage)
            ++c;
        if (levelsHeading) levelsHeading->text = shown->map + ": " + shown->names[c];
        ChapterBtn* chapter = shown->chapters[c].get();
        if (chapter && !chapter->locked && AppController::SelectedChapter != chapter->id)
            lsmRef->SelectChapter(*chapter);
    };
    for (int m = 0; m < LevelSelectData::kMaps; ++m) {
        const LevelSelectData::Map map =
            m < static_cast<int>(data.maps.size())
                ? data.maps[m]
                : LevelSelectData::Map{"MAP " + std::to_string(m + 1), kQuiet};
        const std::string previous =
            m >= 1 && m - 1 < static_cast<int>(data.maps.size()) ? data.maps[m - 1].name : "";
        MapSelectBtn& btn = MapCard(modePanel.transform(), m, map, previous);
        Ref<MapSelectBtn> btnRef(btn);
        const std::string name = map.name;
        btn._btn->onClick.Add([lsmRef, btnRef,
                               chapterPanel = Ref<GameObject>(chapterPanel.gameObject()),
                               chapterHeading, name, shown, followChapter] {
            if (!lsmRef || !btnRef) return;
            lsmRef->MapOk(*btnRef);  // marks the level START plays, on its page
            shown->map = name;
            // Map 0 goes straight to its levels; the others choose a chapter first.
            if (btnRef->id != 0) {
                if (chapterHeading) chapterHeading->text = name + ": Chapters";
                engine::Show(chapterPanel, true);
            } else {
                followChapter();
            }
        });
        lsm._mapBtns.emplace_back(btn);
    }
    lsm._fingerImages.push_back(Hint(modePanel.transform(), kCenter, {-700.f, 320.f}));
    PromoBanner(modePanel.transform(), kBottom, {0.f, 110.f}, Promotions());

    // --- the chapter panel -------------------------------------------------------------------
    const auto chapters = data.chapters.empty()
                              ? std::vector<LevelSelectData::Chapter>{{"CHAPTER 1", 0}}
                              : data.chapters;
    const int chapterCount = static_cast<int>(chapters.size());
    for (int c = 0; c < chapterCount; ++c) {
        const LevelSelectData::Chapter& chapter = chapters[c];
        RectTransform& card =
            Node("chapter " + std::to_string(c), chapterPanel.transform(), kCenter,
                 {(c - (chapterCount - 1) * 0.5f) * 480.f, -20.f}, {420.f, 420.f});
        RectTransform& glow = Fill("outline", card.transform(), -10.f);
        Image& glowImg = glow.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
        glowImg.cornerRadius = 46.f;
        glowImg.raycastTarget = false;
        glow.gameObject().SetActive(false);
        RectTransform& faceRt = Fill("face", card.transform());
        Image& face = faceRt.gameObject().AddComponent<Image>(kPanel, Image::Shape::RoundedRect);
        face.cornerRadius = 36.f;
        face.gradient = true;
        face.gradientColor = kNight;
        auto& button = card.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = face;
        button.colors.disabledColor = kWhite;  // the veil shows the lock
        Label("number", card.transform(), "CHAPTER " + std::to_string(c + 1), 40, kTop,
              {0.f, -50.f}, {380.f, 60.f}, kLens)
            .raycastTarget = false;
        Label("name", card.transform(), chapter.name, 64, kCenter, {0.f, 20.f}, {380.f, 90.f},
              kWhite)
            .raycastTarget = false;
        const int first = chapter.firstPage * LevelSelectionManager::kLevelsPerPage + 1;
        const int last = c + 1 < chapterCount
                             ? chapters[c + 1].firstPage * LevelSelectionManager::kLevelsPerPage
                             : LevelProgress::kLevelsPerMap;
        Label("levels", card.transform(),
              "LEVELS " + std::to_string(first) + "-" + std::to_string(last), 34, kBottom,
              {0.f, 60.f}, {380.f, 50.f}, kPorcelain, false)
            .raycastTarget = false;
        RectTransform& lockRt = Fill("lock", card.transform());
        Image& veil =
            lockRt.gameObject().AddComponent<Image>(kLockedCard, Image::Shape::RoundedRect);
        veil.cornerRadius = 36.f;
        veil.raycastTarget = false;
        Node("lock icon", lockRt.transform(), kCenter, {0.f, 30.f}, {120.f, 120.f})
            .gameObject()
            .AddComponent<Image>(kPorcelain, Image::Shape::Lock)
            .raycastTarget = false;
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
        cb.firstLevel = first - 1;
        cb.lastLevel = last - 1;
        Ref<ChapterBtn> cbRef(cb);
        const int page = chapter.firstPage;
        shown->chapters.push_back(cbRef);
        shown->names.push_back(chapter.name);
        shown->firstPages.push_back(page);
        button.onClick.Add([lsmRef, cbRef, followChapter] {
            if (!lsmRef || !cbRef) return;
            lsmRef->ChapterNextBtn(*cbRef);  // opens on the page of the level START plays
            followChapter();
        });
    }
    engine::Button& chapterBack = IconButton("back", chapterPanel.transform(), Image::Shape::Arrow,
                                             kQuiet, kTopLeft, {40.f, -kBannerStrip - 15.f}, 120.f,
                                             [chapter = Ref<GameObject>(chapterPanel.gameObject()),
                                              mode = Ref<GameObject>(modePanel.gameObject())] {
                                                 engine::Show(chapter, false);
                                                 engine::Show(mode, true);
                                                 AudioManager::Play("Btn3Sound");
                                             });
    chapterBack.transform().Find("icon")->SetLocalEulerAngles({0.f, 0.f, 180.f});
    chapterPanel.gameObject().SetActive(false);

    // --- the level panel ---------------------------------------------------------------------
    constexpr int kPerPage = LevelSelectionManager::kLevelsPerPage;
    for (int page = 0; page * kPerPage < LevelProgress::kLevelsPerMap; ++page) {
        RectTransform& pageRt = Node("page " + std::to_string(page), levelsPanel.transform(),
                                     kCenter, {0.f, 20.f}, {1500.f, 340.f});
        for (int slot = 0; slot < kPerPage; ++slot) {
            const int id = page * kPerPage + slot;
            if (id >= LevelProgress::kLevelsPerMap) break;
            RectTransform& tile = Node("level " + std::to_string(id), pageRt.transform(), kCenter,
                                       {(slot - 2) * 290.f, 0.f}, {240.f, 290.f});
            // The two outline styles sit behind the face; the chosen level shows one.
            RectTransform& common = Fill("outline", tile.transform(), -12.f);
            Image& commonImg =
                common.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
            commonImg.cornerRadius = 48.f;
            commonImg.raycastTarget = false;
            common.gameObject().SetActive(false);
            RectTransform& duel = Fill("duel outline", tile.transform(), -12.f);
            Image& duelImg =
                duel.gameObject().AddComponent<Image>(kDuel, Image::Shape::RoundedRect);
            duelImg.cornerRadius = 48.f;
            duelImg.raycastTarget = false;
            duel.gameObject().SetActive(false);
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
            engine::Text& number = Label("number", tile.transform(), std::to_string(id + 1), 120,
                                         kCenter, {0.f, 20.f}, {220.f, 160.f}, kWhite);
            number.raycastTarget = false;
            engine::Text& caption = Label("caption", tile.transform(), "LEVEL", 32, kBottom,
                                          {0.f, 30.f}, {220.f, 46.f}, kPorcelain, false);
            caption.raycastTarget = false;
            // The stars of the level's best win along the top, in dark slots until earned.
            std::vector<Ref<GameObject>> stars;
            for (int s = 0; s < LevelRecords::kMaxStars; ++s) {
                RectTransform& slot = Node("star slot " + std::to_string(s), tile.transform(), kTop,
                                           {(s - 1.5f) * 46.f, -14.f}, {40.f, 40.f});
                slot.gameObject().AddComponent<Image>(kStarSlot, Image::Shape::Star).raycastTarget =
                    false;
                RectTransform& star = Fill("star", slot.transform());
                star.gameObject().AddComponent<Image>(kGold, Image::Shape::Star).raycastTarget =
                    false;
                star.gameObject().SetActive(false);
                stars.emplace_back(star.gameObject());
            }
            RectTransform& lockRt = Fill("lock", tile.transform());
            Image& veil = lockRt.gameObject().AddComponent<Image>(kVeil, Image::Shape::RoundedRect);
            veil.cornerRadius = 36.f;
            veil.raycastTarget = false;
            Node("lock icon", lockRt.transform(), kCenter, {0.f, 10.f}, {110.f, 110.f})
                .gameObject()
                .AddComponent<Image>(kPorcelain, Image::Shape::Lock)
                .raycastTarget = false;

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
            lb.Default_Outline = common.gameObject();
            Ref<LevelSelectBtn> lbRef(lb);
            button.onClick.Add([lbRef] {
                if (lbRef) lbRef->SelectLevel();
            });
            lsm._levelselctBtns.emplace_back(lb);
        }
        pageRt.gameObject().SetActive(false);
        lsm.Pages.emplace_back(pageRt.gameObject());
    }
    engine::Button& prev =
        IconButton("previous page", levelsPanel.transform(), Image::Shape::Arrow, kAction, kCenter,
                   {-830.f, 20.f}, 130.f, [lsmRef, followChapter] {
                       AudioManager::Play("Btn1Sound");
                       if (lsmRef) lsmRef->SwitchPage(-1);
                       followChapter();
                   });
    prev.transform().Find("icon")->SetLocalEulerAngles({0.f, 0.f, 180.f});
    engine::Button& next =
        IconButton("next page", levelsPanel.transform(), Image::Shape::Arrow, kAction, kCenter,
                   {830.f, 20.f}, 130.f, [lsmRef, followChapter] {
                       AudioManager::Play("Btn1Sound");
                       if (lsmRef) lsmRef->SwitchPage(1);
                       followChapter();
                   });
    prev.navRole = engine::Selectable::NavRole::PagePrevious;
    next.navRole = engine::Selectable::NavRole::PageNext;
    lsm.PrevPage = prev.gameObject();
    lsm.NextPage = next.gameObject();
    TextButton("start", levelsPanel.transform(), "START", kGo, kBottom, {0.f, 90.f}, {560.f, 170.f},
               Image::Shape::Play, [lsmRef] {
                   if (lsmRef) lsmRef->StartBtn();
               });
    lsm._fingerImages.push_back(Hint(levelsPanel.transform(), kBottom, {0.f, 250.f}));
    engine::Button& levelsBack =
        IconButton("back", levelsPanel.transform(), Image::Shape::Arrow, kQuiet, kTopLeft,
                   {40.f, -kBannerStrip - 15.f}, 120.f,
                   [lsmRef, levels = Ref<GameObject>(levelsPanel.gameObject()),
                    chapter = Ref<GameObject>(chapterPanel.gameObject()),
                    mode = Ref<GameObject>(modePanel.gameObject())] {
                       if (!lsmRef) return;
                       lsmRef->BackBtn1();
                       // Back to where the player came from: map 0 skips the chapters.
                       engine::Show(levels, false);
                       engine::Show(AppController::SelectedEnvironment == 0 ? mode : chapter, true);
                   });
    levelsBack.transform().Find("icon")->SetLocalEulerAngles({0.f, 0.f, 180.f});
    QX_CustomIconAdManager& icon =
        PromoIcon(levelsPanel.transform(), {1.f, 0.f}, {-150.f, 130.f}, 170.f, Promotions());
    lsm._adIcon = icon;
    icon.GetComponent<engine::Button>()->onClick.Add([lsmRef] {
        if (lsmRef) lsmRef->ADZorbul();
    });
    levelsPanel.gameObject().SetActive(false);

    lsm._backButtons = {Ref<engine::Button>(levelsBack), Ref<engine::Button>(chapterBack),
                        Ref<engine::Button>(home)};
}

}  // namespace content
