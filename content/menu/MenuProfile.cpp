/*
 * Builds the player's profile area on the main menu and the box where it is edited, with one
 * AvatarsSel component shared by both. BuildMenuProfile puts that component on the area and loads
 * its avatars from the settings first, because the name box sizes and fills its avatar row from
 * that list. The helpers then create the widgets and store references to them in the component.
 * Taps go the other way: button callbacks hold a Ref to the component, test it and call its
 * operations, and the box is closed through a second Ref held by the callbacks themselves.
 */
#include "content/menu/MenuProfile.h"

#include <string>

#include "content/AvatarPictures.h"
#include "content/HudStyle.h"
#include "data/MenuSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapWording.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCached.h"
#include "frontend/menu/AvatarsSel.h"
#include "frontend/menu/PlayerLevelUi.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using namespace content::hud;

namespace content::menu {
namespace {

// The size serves both the profile area and the row to choose from. The gap is measured between
// pictures, so the frames, 144 wide, stand only 10 apart.
constexpr float kAvatar = 128.f;
constexpr float kAvatarGap = 26.f;

// Fills the profile area. The whole box is one button, so the picture and texts on it turn
// raycastTarget off and a tap on them still counts for the box. The radius of 75 is half the box's
// height of 150, which rounds its ends.
void ProfileArea(RectTransform& box, AvatarsSel& profile) {
    Panel(box, kPanel, 75.f);
    // The callback outlives this function, so it keeps a Ref and tests it: a tap after the
    // component is gone does nothing.
    engine::Ref<AvatarsSel> ref(profile);
    box.gameObject().AddComponent<engine::Button>().onClick.Add([ref] {
        if (ref) ref->ChangeName();
    });
    // A picture of 128 in a box 150 high leaves 11 above and below, the same as its inset from the
    // left.
    Image& picture = Node("avatar", box.transform(), {0.f, 0.5f}, {11.f, 0.f}, {kAvatar, kAvatar})
                         .gameObject()
                         .AddComponent<Image>(kWhite);
    picture.raycastTarget = false;
    profile.profileImage1 = picture;
    engine::Text& name =
        Label("name", box.transform(), "", 50, {0.f, 0.5f}, {160.f, 14.f}, {370.f, 70.f}, kWhite);
    name.alignment = engine::TextAnchor::MiddleLeft;
    name.raycastTarget = false;
    profile.nameText1 = name;
    // The hint stops short of the level on its right, so a larger text size keeps them apart.
    engine::Text& hint = Label("edit hint", box.transform(), "tap to edit", 30, {0.f, 0.5f},
                               {160.f, -38.f}, {215.f, 40.f}, kPorcelain, false);
    hint.alignment = engine::TextAnchor::MiddleLeft;
    hint.raycastTarget = false;
    hint.gameObject().AddComponent<engine::TapWording>().pattern = "{tap} to edit";

    // The player level beside the hint, its experience bar along the bottom.
    PlayerLevelUi& level = box.gameObject().AddComponent<PlayerLevelUi>();
    // The hint runs from 160 to 375. This label is 150 wide and ends 28 short of the right edge of
    // the 560 wide box, so it starts at 382, just clear of the hint.
    engine::Text& levelText =
        Label("level", box.transform(), "", 30, {1.f, 0.5f}, {-28.f, -38.f}, {150.f, 40.f}, kGold);
    levelText.alignment = engine::TextAnchor::MiddleRight;
    levelText.raycastTarget = false;
    level.levelText = levelText;
    RectTransform& track =
        Node("xp track", box.transform(), {0.f, 0.5f}, {160.f, -62.f}, {370.f, 10.f});
    Image& trackFace = track.gameObject().AddComponent<Image>(kNight, Image::Shape::RoundedRect);
    trackFace.cornerRadius = 5.f;
    trackFace.raycastTarget = false;
    // The bar is stretched over the whole track and shows progress by its horizontal fill, not by
    // its width, so the level component needs no reference to the track.
    Image& fill = Fill("xp bar", track.transform())
                      .gameObject()
                      .AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    fill.cornerRadius = 5.f;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    level.bar = fill;
}

// The avatars to choose from, in a row across the top of the box.
void AvatarRow(engine::Transform& panel, AvatarsSel& profile, float rowWidth) {
    engine::Ref<AvatarsSel> ref(profile);
    for (int i = 0; i < static_cast<int>(profile.Avatars.size()); ++i) {
        // Centres the row on the panel. With three avatars rowWidth is 3 * 128 + 2 * 26 = 436, so
        // the pictures stand at -154, 0 and 154.
        const float x = -rowWidth * 0.5f + kAvatar * 0.5f + i * (kAvatar + kAvatarGap);
        RectTransform& frame = Node("avatar " + std::to_string(i), panel, kCenter, {x, 110.f},
                                    {kAvatar + 16.f, kAvatar + 16.f});
        // The frame is 8 larger than the picture on each side, exactly the ring's thickness, so
        // the ring goes round the picture without covering it.
        Image& border = frame.gameObject().AddComponent<Image>(kWhite, Image::Shape::Ring);
        border.thickness = 8.f;
        // Borders are added in the order of Avatars, so border i belongs to the avatar that
        // SelectAvatar(i) is called for.
        profile.avatarBorders.push_back(border);
        frame.gameObject().AddComponent<engine::Button>().onClick.Add([ref, i] {
            if (ref) ref->SelectAvatar(i);
        });
        Image& picture = Node("picture", frame.transform(), kCenter, {0.f, 0.f}, {kAvatar, kAvatar})
                             .gameObject()
                             .AddComponent<Image>(kWhite);
        picture.sprite = profile.Avatars[static_cast<std::size_t>(i)];
        picture.raycastTarget = false;
    }
}

// The field the name is typed into, with its placeholder.
engine::InputField& NameField(engine::Transform& panel, AvatarsSel& profile) {
    RectTransform& field = Node("name field", panel, kCenter, {0.f, -70.f}, {760.f, 110.f});
    Panel(field, kNight, 30.f);
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    // The limit is taken from AvatarsSel, so the field and the component cannot disagree about the
    // longest name.
    input.characterLimit = AvatarsSel::kNameLimit;
    RectTransform& shown = Fill("text", field.transform(), 24.f);
    auto& text = shown.gameObject().AddComponent<engine::Text>("", 52);
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.wrap = false;
    text.raycastTarget = false;
    input.textComponent = text;
    // The same inset, size and alignment as the typed text, so the name begins exactly where the
    // placeholder stood.
    RectTransform& hintRt = Fill("placeholder", field.transform(), 24.f);
    auto& placeholder = hintRt.gameObject().AddComponent<engine::Text>("Type your name", 52);
    placeholder.alignment = engine::TextAnchor::MiddleLeft;
    placeholder.color = {0.6f, 0.65f, 0.8f, 1.f};
    placeholder.raycastTarget = false;
    input.placeholder = placeholder;
    profile.NameInput = input;
    return input;
}

// A phone or a gamepad has no keys to type with: the game's own, along the bottom, with the
// panel raised above them (their DONE saves, as Return does).
void ScreenKeys(engine::Transform& box, engine::InputField& input, RectTransform& panel) {
    RectTransform& keys = RectTransform::Create("keyboard", &box);
    // Anchored to both bottom corners with no extra width, the keys follow the width of the box;
    // their height starts at zero.
    keys.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    keys.pivot = kBottom;
    keys.sizeDelta = {0.f, 0.f};
    keys.gameObject().AddComponent<Image>(kNight);
    auto& keyboard = keys.gameObject().AddComponent<engine::OnScreenKeyboard>();
    keyboard.field = input;
    keyboard.lift = panel;
    keyboard.liftBy = 170.f;
    keyboard.keyColor = kQuiet;
    keyboard.highlightColor = kGold;
    keyboard.Build(90.f, 44);
}

// Builds the whole box while it is active and hides it at the end. The avatars must already be in
// the profile, since their number sets the panel's width and the row.
void NameBox(engine::Transform& canvas, AvatarsSel& profile) {
    RectTransform& box = Fill("name box", canvas);
    box.gameObject().AddComponent<Image>(kDim);  // takes every tap meant for what lies below
    box.gameObject().AddComponent<engine::UiCached>().holdsBehind = true;
    profile.ChangenameBox = box.gameObject();
    const int count = static_cast<int>(profile.Avatars.size());
    // One gap fewer than pictures. Seven avatars take 7 * 128 + 6 * 26 = 1052, which widens the
    // panel to 1172; up to six fit the minimum of 1080. With none the result is negative, but the
    // minimum still holds and the row stays empty.
    const float rowWidth = count * kAvatar + (count - 1) * kAvatarGap;
    RectTransform& panel = Node("panel", box.transform(), kCenter, {0.f, 0.f},
                                {std::max(1080.f, rowWidth + 120.f), 700.f});
    Panel(panel, kPanel);
    Label("heading", panel.transform(), "YOUR PROFILE", 72, kTop, {0.f, -40.f}, {900.f, 100.f},
          kGold);
    AvatarRow(panel.transform(), profile, rowWidth);
    engine::InputField& input = NameField(panel.transform(), profile);

    engine::Ref<AvatarsSel> ref(profile);
    engine::Ref<engine::GameObject> boxRef(box.gameObject());
    // Shared by SAVE and the field's submit, each with its own copy. Saving comes before closing,
    // and the two Refs are tested apart, so the box closes even if the profile component is gone.
    const auto save = [ref, boxRef] {
        if (ref) ref->SaveName();
        if (boxRef) boxRef->SetActive(false);  // the box closes on its own binding
    };
    TextButton("save name", panel.transform(), "SAVE", kGo, kBottom, {0.f, 50.f}, {420.f, 130.f},
               Image::Shape::Check, save);
    // Return after typing saves, as SAVE does.
    input.onSubmit.Add([save](const std::string&) { save(); });
    ScreenKeys(box.transform(), input, panel);

    // The corner's cross, Escape and B leave the box as it was.
    engine::Button& close = IconButton("close name box", panel.transform(), Image::Shape::Cross,
                                       kQuiet, kTopRight, {-28.f, -28.f}, 96.f, [ref, boxRef] {
                                           if (ref) ref->CloseNameBox();
                                           if (boxRef) boxRef->SetActive(false);
                                       });
    close.navRole = engine::Selectable::NavRole::Back;
    box.gameObject().SetActive(false);
}

}  // namespace

AvatarsSel& BuildMenuProfile(engine::Transform& mainPanel, engine::Transform& canvas,
                             const MenuSettings& settings) {
    // Measured from kBannerStrip, so the area moves down with the strip if that constant grows.
    RectTransform& box =
        Node("profile", mainPanel, kTopLeft, {40.f, -kBannerStrip - 15.f}, {560.f, 150.f});
    AvatarsSel& profile = box.gameObject().AddComponent<AvatarsSel>();
    for (const MenuSettings::Avatar& avatar : settings.avatars)
        profile.Avatars.push_back(AvatarPicture(avatar));
    ProfileArea(box, profile);
    NameBox(canvas, profile);
    return profile;
}

}  // namespace content::menu
