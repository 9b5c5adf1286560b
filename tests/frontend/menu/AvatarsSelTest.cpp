/*
 * Drives the profile component through its own handlers and checks two results: what reaches the
 * save store and what the widgets show. Build puts a profile into the current scene and runs one
 * frame; a test then types, picks or saves, and reads back the store, the border colours and the
 * name text. A second start of the game is played by loading an empty scene and calling Build
 * again, while the store carries the saved values across. The selected avatar is static, so it
 * outlives a profile, and the tests expect loading to overwrite it.
 */
#include "frontend/menu/AvatarsSel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/SaveKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "tests/frontend/menu/MenuSounds.h"
#include "tests/support/TempStore.h"

using engine::GameObject;

namespace {

// Valid avatar indices are 0 to 3, so this value itself is the first index past the table, which
// the out-of-range test relies on.
constexpr int kAvatars = 4;

class AvatarsSelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // The empty builder lets a test drop one profile and build another without two of them in
        // the same scene.
        rt.RegisterScene(5, [] {});
    }

    // The profile as the menu builds it, with `kAvatars` one-pixel pictures.
    AvatarsSel& Build() {
        // The component is added before its references exist, so everything up to EndBuild belongs
        // to one build and the first frame finds the fields filled.
        rt.BeginBuild();
        GameObject& go = GameObject::Create("profile");
        a = &go.AddComponent<AvatarsSel>();
        for (int i = 0; i < kAvatars; ++i) {
            // The shades are 0, 60, 120 and 180, so no two pictures look alike. A sixth avatar
            // would reach 300 and wrap to 44 in eight bits.
            const auto shade = static_cast<std::uint8_t>(i * 60);
            a->Avatars.push_back(engine::Picture::FromPixels(1, 1, {shade, shade, shade, 255}));
            a->avatarBorders.push_back(GameObject::Create("border").AddComponent<engine::Image>());
        }
        GameObject& box = GameObject::Create("name box");
        box.SetActive(false);
        a->ChangenameBox = box;
        GameObject& field = GameObject::Create("name field", &box.transform());
        a->NameInput = field.AddComponent<engine::InputField>();
        a->NameInput->characterLimit = AvatarsSel::kNameLimit;
        a->profileImage1 = GameObject::Create("avatar").AddComponent<engine::Image>();
        a->nameText1 = GameObject::Create("name").AddComponent<engine::Text>();
        rt.EndBuild();
        rt.StepFrame(0.02f);
        return *a;
    }

    // Puts text in the field directly, without a change notification; it reaches the store when
    // SaveName is called. The field is activated here, but its parent box stays as it was.
    void Type(const std::string& text) {
        a->NameInput->gameObject().SetActive(true);
        a->NameInput->SetTextWithoutNotify(text);
    }
    bool BoxShown() const { return a->ChangenameBox->activeSelf(); }
    // Returns the index of the green border, or -1 when there is none. Borders that are not green
    // must be plain white, and a second green one fails the test, so one call checks the whole
    // row.
    int Green() const {
        int green = -1, count = 0;
        for (int i = 0; i < kAvatars; ++i)
            if (a->avatarBorders[i]->color == engine::Vec4(0.f, 1.f, 0.f, 1.f)) {
                green = i;
                ++count;
            } else {
                EXPECT_EQ(a->avatarBorders[i]->color, engine::Vec4(1.f));
            }
        EXPECT_LE(count, 1);
        return green;
    }

    // Members are destroyed in reverse order, so the store outlives the runtime, and the sounds,
    // which are built from the runtime, go first.
    TempStore temp;
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    MenuSounds sounds{rt};
    // Not owned: it points into the current scene and is stale after LoadSceneNow until Build runs
    // again.
    AvatarsSel* a = nullptr;
};

TEST_F(AvatarsSelTest, TheFirstRunOpensTheNameBoxOnceAndAnEmptyNameIsGuest) {
    Build();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(temp.store().GetInt(SaveKeys::firstTime), 0) << "done only with a saved name";
    EXPECT_EQ(Green(), 0);
    EXPECT_EQ(a->nameText1->text, "");
    Type("");
    a->SaveName();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::firstTime), 2);
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), "Guest");
    EXPECT_EQ(a->nameText1->text, "Guest");

    // Later starts leave the box closed until ChangeName opens it with the saved name.
    rt.LoadSceneNow(5);  // a fresh, empty scene
    temp.Reopen();
    Build();
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(a->nameText1->text, "Guest");
    // Different text is put in first, so finding "Guest" afterwards proves that ChangeName
    // refilled the field.
    a->NameInput->SetTextWithoutNotify("something else");
    a->ChangeName();
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(a->NameInput->text, "Guest");
    EXPECT_TRUE(sounds.Playing("Btn3Sound"));
}

TEST_F(AvatarsSelTest, AnAvatarIsKeptOnlyWhenTheNameIsSaved) {
    // Marks the first run as done, the value SaveName writes, so the name box stays out of the
    // way.
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Build();
    a->SelectAvatar(2);
    EXPECT_EQ(Green(), 2);
    EXPECT_EQ(AvatarsSel::selectedAvatar, 2);
    a->LoadStats();  // left without saving: the stored choice comes back
    // Nothing was stored for the avatar, so the choice falls back from 2 to 0.
    EXPECT_EQ(AvatarsSel::selectedAvatar, 0);
    EXPECT_EQ(Green(), 0);

    a->SelectAvatar(3);
    Type("Ann");
    a->SaveName();
    EXPECT_EQ(temp.store().GetInt(SaveKeys::SelectedAvatar), 3);
    EXPECT_EQ(a->profileImage1->sprite, a->Avatars[3]);
    EXPECT_EQ(Green(), 3);
}

class AvatarsSelNames : public AvatarsSelTest,
                        public ::testing::WithParamInterface<std::pair<std::string, std::string>> {
};

// Typed (or stored by an older version) -> kept and shown.
TEST_P(AvatarsSelNames, AreStoredAndShownAsTypedUpToSixteenCharacters) {
    // The first of the pair is the input, the second what must be both stored and shown.
    const auto& [typed, kept] = GetParam();
    temp.store().SetInt(SaveKeys::firstTime, 2);
    Build();
    Type(typed);
    a->SaveName();
    EXPECT_EQ(temp.store().GetString(SaveKeys::PlayerName), kept);
    EXPECT_EQ(a->nameText1->text, kept);
    // The same name written straight into the save (as a longer limit once allowed) is cut.
    temp.store().SetString(SaveKeys::PlayerName, typed);
    a->LoadStats();
    EXPECT_EQ(a->nameText1->text, kept);
}

// The limit counts characters, not bytes: the Japanese name has 7 characters but 21 bytes in UTF-8
// and is kept whole, while the twenty letters A to T stop at P, the sixteenth. Two spaces are kept
// as a name and do not become "Guest" as an empty one does.
INSTANTIATE_TEST_SUITE_P(
    Table, AvatarsSelNames,
    ::testing::Values(std::pair<std::string, std::string>{"Zorbul", "Zorbul"},
                      std::pair<std::string, std::string>{"O'Brien \"Ace\"", "O'Brien \"Ace\""},
                      std::pair<std::string, std::string>{"Jürgen Ødegård", "Jürgen Ødegård"},
                      std::pair<std::string, std::string>{"Робот; DROP--", "Робот; DROP--"},
                      std::pair<std::string, std::string>{"名前はゾルブル", "名前はゾルブル"},
                      std::pair<std::string, std::string>{"ABCDEFGHIJKLMNOPQRST",
                                                          "ABCDEFGHIJKLMNOP"},
                      std::pair<std::string, std::string>{"ééééééééééééééééé", "éééééééééééééééé"},
                      std::pair<std::string, std::string>{"  ", "  "}));

TEST_F(AvatarsSelTest, AStoredAvatarOutsideTheTableShowsTheFirst) {
    // One past the end, far past it, and negative. The index is not clamped to the nearest: 4
    // leads to avatar 0, not 3.
    for (int stored : {kAvatars, 99, -1}) {
        temp.store().SetInt(SaveKeys::firstTime, 2);
        temp.store().SetInt(SaveKeys::SelectedAvatar, stored);
        Build();
        EXPECT_EQ(AvatarsSel::selectedAvatar, 0) << stored;
        EXPECT_EQ(a->profileImage1->sprite, a->Avatars[0]);
        EXPECT_EQ(Green(), 0);
        rt.LoadSceneNow(5);  // a fresh, empty scene
    }
}

}  // namespace
