#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "progression/LevelProgress.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ChapterBtn;
class LevelSelectBtn;
class Loading;
class MapSelectBtn;
class QX_CustomIconAdManager;
struct LevelCardList;

// Level selection: the map panel, the chapter panel and the paged level panel. It writes the
// player's choice into AppController's selections and starts the battle. Which maps, chapters
// and levels can be picked follows from the saved progress, through the buttons' own components.
// START only ever plays an open level of the map on show, and the level list opens on the page
// of the level it will play.
class LevelSelectionManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> _modePanel, _levelsPanel, _chapterPanel;
    std::vector<engine::Ref<MapSelectBtn>> _mapBtns;
    engine::Ref<engine::GameObject> _levelBtn, _adBtn;  // not used
    engine::Ref<Loading> _loading;                      // not used: StartBtn uses _loadingScreen
    std::vector<engine::Ref<LevelSelectBtn>> _levelselctBtns;   // in order of id
    std::vector<engine::Ref<engine::GameObject>> _levelsBlock;  // not used
    std::vector<engine::Ref<engine::GameObject>> Pages;
    engine::Ref<engine::GameObject> PrevPage, NextPage;
    std::vector<engine::Ref<engine::GameObject>> _fingerImages;
    bool isclicked = false;
    engine::Ref<engine::Text> BreifDiscriptiontext, ShortHeadingText;  // nothing fills them
    engine::Ref<Loading> _loadingScreen;
    std::shared_ptr<const LevelCardList> my_LevelCardList;  // not used here
    // The promotion icon whose game ADZorbul opens.
    engine::Ref<QX_CustomIconAdManager> _adIcon;
    // The back buttons of the panels; Escape presses the one that is showing.
    std::vector<engine::Ref<engine::Button>> _backButtons;

    static inline engine::Ref<LevelSelectionManager> Instance;
    int SelectedEnvironment = 0;
    int CrntPage = 0;

    static constexpr int kLevelsPerPage = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SelectMap(int id);
    void MapOk(MapSelectBtn& _MSB);
    void SelectChapter(ChapterBtn& _cb);
    void ChapterNextBtn(ChapterBtn& _cb);
    void SelectLevel(int _id);
    void SwitchPage(int Forward);
    void StartBtn();
    void BackBtn();
    void BackBtn1();
    void ADZorbul();
    void Tutorial();
    void UpdateOutlineOnStart(int id);
    void UpdateSlider() {}

    // The page that holds level `levelId`: ids 0 to 4 are on page 0, 5 to 9 on page 1.
    static int PageOf(int levelId);
    // The level START plays now: always an open level of the map on show. A level tapped on
    // this map's list, else the highest open level of the chapter chosen (or of the map).
    int StartLevel() const;

private:
    void UpdateArrows();
    // Shows the page of StartLevel() and marks that level.
    void ShowStartLevel();

    // The levels of the chosen chapter, or the whole map.
    int firstLevel_ = 0;
    int lastLevel_ = LevelProgress::kLevelsPerMap - 1;
};
