/*
 * Tests the promotion banner, the promotion icon and the asset that feeds both. The fixture builds
 * small interface trees by hand, gives them a list from Games() and steps a manual clock, so a
 * check can fall at an exact moment of the cycle. The banner starts hidden and begins when the
 * test activates it, while the icon is live at once. Opened addresses are read back from the
 * static record in AddressOpener. The later tests write JSON to a temporary file and check what
 * Load accepts and which field it names when it refuses.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/PromoArt.h"
#include "data/Assets.h"
#include "data/QX_CustomAdData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/system/AddressOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "frontend/promo/BannerTransition.h"
#include "frontend/promo/QX_CustomAdManager.h"
#include "frontend/promo/QX_CustomIconAdManager.h"

using engine::GameObject;

namespace {

constexpr float kDt = 0.05f;  // 20 frames a second: 3 s is exactly 60 frames

// Builds a list whose entries can be told apart: entry 0 gets a link ending in game0 and a red of
// 0.1, entry 1 gets game1 and 0.2, and so on. The artwork name is the same for all entries. No
// names gives an empty list that still has its prefix.
std::shared_ptr<QX_CustomAdData> Games(std::vector<std::string> names) {
    auto data = std::make_shared<QX_CustomAdData>();
    data->storeDetailsUrlPrefix = "market://details?id=";
    for (size_t i = 0; i < names.size(); ++i) {
        AdData ad;
        ad._name = names[i];
        ad._link = "com.pebbleworks.game" + std::to_string(i);
        ad._bannerSprite = content::PaintPromoArt("comet", {1.f, 0.5f, 0.2f, 1.f});
        ad._color = {0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1.f};
        data->_ads.push_back(std::move(ad));
    }
    return data;
}

class Promotion : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The record is static and one test compares it whole, so addresses from an earlier test
        // would make that comparison fail.
        engine::AddressOpener::ClearRecorded();
        engine::Time::SetTimeScale(1.f);
    }
    // The time scale is static too; without this, a test that pauses would hand a stopped game
    // clock to whatever runs next.
    void TearDown() override { engine::Time::SetTimeScale(1.f); }

    // A banner as the game builds it: artwork, next artwork, tinted frame, plate, name, outline
    // and the transition, inactive until `Show`.
    QX_CustomAdManager& Banner(std::shared_ptr<const QX_CustomAdData> data) {
        rt.BeginBuild();
        GameObject& root = GameObject::Create("banner");
        // Made inactive before the components are added, so the cycle cannot begin until the tree
        // is complete and the test activates it.
        root.SetActive(false);
        auto& banner = root.AddComponent<QX_CustomAdManager>();
        // The data is shared: a test that keeps its own pointer can compare what the banner shows
        // with the very entries it was given.
        banner._AdsData = std::move(data);
        banner.AdImg = GameObject::Create("art", &root.transform()).AddComponent<engine::Image>();
        banner.NextImg =
            GameObject::Create("next", &root.transform()).AddComponent<engine::Image>();
        banner.AdIcon = GameObject::Create("icon", &root.transform()).AddComponent<engine::Image>();
        banner.NameBG =
            GameObject::Create("plate", &root.transform()).AddComponent<engine::Image>();
        GameObject& name = GameObject::Create("name", &root.transform());
        banner.NameText = name.AddComponent<engine::Text>();
        banner._outline = name.AddComponent<engine::Outline>();
        auto& anim = root.AddComponent<BannerTransition>();
        anim.from = banner.AdImg;
        anim.to = banner.NextImg;
        banner._nextAnim = anim;
        rt.EndBuild();
        return banner;
    }
    // Unlike the banner, the icon is active from the start, and the single frame stepped here lets
    // it choose its game before the caller looks. An index of -1 asks for a random game. Several
    // icons may exist in one runtime, as each call adds another.
    QX_CustomIconAdManager& Icon(std::shared_ptr<const QX_CustomAdData> data, int index) {
        rt.BeginBuild();
        GameObject& root = GameObject::Create("icon");
        auto& icon = root.AddComponent<QX_CustomIconAdManager>();
        icon._AdsData = std::move(data);
        icon._i = index;
        icon.AdImg = GameObject::Create("art", &root.transform()).AddComponent<engine::Image>();
        icon.AdIcon = root.AddComponent<engine::Image>();
        rt.EndBuild();
        rt.StepFrame(kDt);
        return icon;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// What the banner shows at each whole second after it is shown, with the game paused.
TEST_F(Promotion, TheBannerCyclesInListOrderInRealTimeWhilePaused) {
    auto data = Games({"Alpha", "Bravo", "Charlie"});
    QX_CustomAdManager& banner = Banner(data);
    engine::Time::SetTimeScale(0.f);
    banner.gameObject().SetActive(true);
    std::vector<std::string> names, links;
    rt.StepFrames(10, kDt);  // sample half-way between the changes: 0.5 s, 1.5 s, ...
    // Ten samples one second apart, at 0.5 s to 9.5 s. With 3 s per game, samples 0 to 2 see
    // Alpha, 3 to 5 Bravo, 6 to 8 Charlie, and the last one Alpha again, which proves the wrap.
    // Sampling between changes keeps a rounding error of one frame from altering the result.
    for (int second = 0; second <= 9; ++second) {
        names.push_back(banner.NameText->text);
        links.push_back(banner._link);
        rt.StepFrames(20, kDt);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Alpha", "Alpha", "Bravo", "Bravo", "Bravo",
                                               "Charlie", "Charlie", "Charlie", "Alpha"}));
    EXPECT_EQ(links[3], "com.pebbleworks.game1");
    EXPECT_EQ(links[9], "com.pebbleworks.game0");
    // The loop steps 20 more frames after its last sample, so this is 10.5 s, still inside Alpha's
    // second turn.
    EXPECT_EQ(banner.NameBG->color, data->_ads[0]._color) << "the game's own colour";
    EXPECT_EQ(banner._outline->effectColor, data->_ads[0]._color);
    EXPECT_EQ(engine::Time::time(), 0.0) << "game time stood still throughout";
}

TEST_F(Promotion, TheTransitionShowsTheNextGameBeforeTheChange) {
    auto data = Games({"Alpha", "Bravo"});
    QX_CustomAdManager& banner = Banner(data);
    banner.gameObject().SetActive(true);
    // 41 frames are 2.05 s. The name changes at 3 s, so the next artwork is already set while the
    // text still belongs to the current game.
    rt.StepFrames(41, kDt);  // 2 s shown, then the change has begun
    EXPECT_EQ(banner.NextImg->sprite, data->_ads[1]._bannerSprite);
    EXPECT_EQ(banner.NameText->text, "Alpha");
    EXPECT_TRUE(banner._nextAnim->playing());
    // Now 51 frames, or 2.55 s: about half of the fade between 2 s and 3 s. The wide bounds leave
    // room for the exact frame on which it began and for its curve.
    rt.StepFrames(10, kDt);
    EXPECT_GT(banner.NextImg->color.a, 0.3f);
    EXPECT_LT(banner.NextImg->color.a, 0.8f) << "half-way through the fade";
}

TEST_F(Promotion, OneGameCyclesToItselfAndHidingTheBannerStopsIt) {
    QX_CustomAdManager& banner = Banner(Games({"Solo"}));
    banner.gameObject().SetActive(true);
    // 200 frames are 10 s, enough for three changes, so the step from the last entry back to the
    // first is taken with a list of one.
    rt.StepFrames(200, kDt);
    EXPECT_EQ(banner.NameText->text, "Solo");
    EXPECT_EQ(banner._link, "com.pebbleworks.game0");
    banner.gameObject().SetActive(false);
    // Read after hiding, so the later comparison covers just the hidden time. Another 10 s would
    // bring three changes if the cycle still ran.
    const int i = banner._i;
    rt.StepFrames(200, kDt);
    EXPECT_EQ(banner._i, i) << "no cycle runs while hidden";
}

TEST_F(Promotion, OpenAdGoesThroughTheAllowListWithThePrefix) {
    QX_CustomAdManager& banner = Banner(Games({"Alpha", "Bravo"}));
    banner.OpenAd();  // before the first change: the bare prefix
    banner.gameObject().SetActive(true);
    // No frame is stepped after the activation, so this also requires the link to be set as soon
    // as the banner becomes active.
    banner.OpenAd();
    EXPECT_EQ(engine::AddressOpener::Recorded(),
              (std::vector<std::string>{"market://details?id=",
                                        "market://details?id=com.pebbleworks.game0"}));
}

TEST_F(Promotion, AnEmptyListShowsNothingAndOpensNothing) {
    auto empty = Games({});
    QX_CustomAdManager& banner = Banner(empty);
    banner.gameObject().SetActive(true);
    // 5 s, longer than one full turn, so that a change falling due on an empty list is covered as
    // well.
    rt.StepFrames(100, kDt);
    EXPECT_FALSE(banner.AdImg->enabled());
    EXPECT_TRUE(banner.NameText->text.empty());
    // With an empty list not even the bare prefix is recorded, whereas a banner that has games but
    // was not yet shown does record it.
    banner.OpenAd();
    // The random index on an empty list is the delicate case, as there is no entry to draw.
    QX_CustomIconAdManager& icon = Icon(empty, -1);
    EXPECT_FALSE(icon.AdImg->enabled());
    icon.OpenAd();
    EXPECT_TRUE(engine::AddressOpener::Recorded().empty());
}

TEST_F(Promotion, TheIconShowsItsAuthoredGameOrOneAtRandom) {
    auto data = Games({"Alpha", "Bravo", "Charlie"});
    QX_CustomIconAdManager& second = Icon(data, 1);
    EXPECT_EQ(second._link, "com.pebbleworks.game1");
    EXPECT_EQ(second.AdIcon->color, data->_ads[1]._color);
    std::set<int> seen;
    // With even odds, the chance that 40 draws miss one of the three games is about 3 x (2/3)^40,
    // or three in ten million, so the check of the set below hardly ever fails by bad luck.
    for (int n = 0; n < 40; ++n) {
        QX_CustomIconAdManager& any = Icon(data, -1);
        // Both bounds are fatal checks, because the index is used on the list right after them.
        ASSERT_GE(any._i, 0);
        ASSERT_LT(any._i, 3);
        EXPECT_EQ(any._link, data->_ads[any._i]._link);
        const int chosen = any._i;
        rt.StepFrames(5, kDt);
        EXPECT_EQ(any._i, chosen) << "chosen once";
        seen.insert(chosen);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An authored index beyond the list must still end on an entry below 3; which one is left
    // open.
    QX_CustomIconAdManager& past = Icon(data, 7);
    EXPECT_LT(past._i, 3);
}

// --- the promotion asset -----------------------------------------------------------------------

TEST(PromotionData, TheGamesOwnAssetLoadsWithItsPictures) {
    QX_CustomAdData data;
    ASSERT_TRUE(QX_CustomAdData::Load(Assets::DataFile(QX_CustomAdData::kFileName), data,
                                      content::PaintPromoArt)
                    .ok());
    ASSERT_GE(data._ads.size(), 3u);
    for (const AdData& ad : data._ads) {
        // Fatal, since the next line reads through the sprite.
        ASSERT_TRUE(ad._bannerSprite) << ad._name;
        EXPECT_EQ(ad._bannerSprite->width(), content::kArtSize);
        // Tests the joined address, as the buttons open the prefix and link together.
        EXPECT_TRUE(engine::AddressOpener::IsAllowed(data.storeDetailsUrlPrefix + ad._link));
    }
}

// One refused asset: the whole file as JSON text, and a piece that must occur in the error.
struct BadPromo {
    const char* json;
    const char* fault;  // part of the one-line fault
};

class PromotionFaults : public ::testing::TestWithParam<BadPromo> {};

TEST_P(PromotionFaults, AMalformedAssetIsRefusedWithALineNamingTheField) {
    // The process id keeps test processes running at the same time from writing to each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("zorbul-promotions-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file) << GetParam().json;
    QX_CustomAdData out;
    // A marker that shows whether a refused load has written to the caller's object; it must
    // survive.
    out.storeDetailsUrlPrefix = "untouched";
    const AssetStatus status = QX_CustomAdData::Load(file, out, content::PaintPromoArt);
    // Removed before the checks, so a fatal failure does not leave the file behind.
    std::filesystem::remove(file);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find(GetParam().fault), std::string::npos) << status.error;
    EXPECT_EQ(out.storeDetailsUrlPrefix, "untouched");
}

// Builds one entry by joining neighbouring string literals, so each argument must itself be a
// literal. The colour is passed as JSON array text and gets no quotes.
#define GAME(link, art, colour) \
    "{\"_name\":\"G\",\"_link\":\"" link "\",\"_bannerSprite\":\"" art "\",\"_color\":" colour "}"
// Each case spoils one field and leaves the rest valid, so the error can only come from that
// field: the prefix, a link with forbidden characters, a link without a dot, an unknown picture, a
// colour component of 2, and a missing list. The second case also requires the entry's index in
// the message.
INSTANTIATE_TEST_SUITE_P(
    Faults, PromotionFaults,
    ::testing::Values(
        BadPromo{"{\"storeDetailsUrlPrefix\":\"file:///etc/\",\"_ads\":[]}",
                 "storeDetailsUrlPrefix"},
        BadPromo{"{\"storeDetailsUrlPrefix\":\"market://details?id=\",\"_ads\":[" GAME(
                     "com.x&rm -rf", "comet", "[1,1,1,1]") "]}",
                 "_ads[0]: field '_link'"},
        BadPromo{
            "{\"storeDetailsUrlPrefix\":\"market://details?id=\",\"_ads\":[" GAME("nodots", "comet",
                                                                                  "[1,1,1,1]") "]}",
            "_link"},
        BadPromo{"{\"storeDetailsUrlPrefix\":\"market://details?id=\",\"_ads\":[" GAME(
                     "com.a.b", "unicorn", "[1,1,1,1]") "]}",
                 "_bannerSprite"},
        BadPromo{"{\"storeDetailsUrlPrefix\":\"market://details?id=\",\"_ads\":[" GAME(
                     "com.a.b", "comet", "[1,1,2,1]") "]}",
                 "_color"},
        BadPromo{"{\"storeDetailsUrlPrefix\":\"market://details?id=\"}", "_ads"}));
#undef GAME

// An empty array is valid, while leaving the field out is refused by the last case above. No
// painter is passed, as there is no picture to make.
TEST(PromotionData, AnEmptyListIsAllowed) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("zorbul-promotions-empty-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"storeDetailsUrlPrefix":"https://store.example/app?id=","_ads":[]})";
    QX_CustomAdData out;
    EXPECT_TRUE(QX_CustomAdData::Load(file, out).ok());
    std::filesystem::remove(file);
    EXPECT_TRUE(out._ads.empty());
}

}  // namespace
