/*
 * Builds the settings panel and, on top of it, a second panel for choosing the battle's keys. The
 * builders lay out the rows once and hand Refs of the changing texts to two small components,
 * which compare them with the live state in Update. Buttons therefore change a setting and leave
 * the captions alone, and a change made elsewhere shows up by the same path. Button callbacks hold
 * Refs and test them before use. The menu and the readout must exist before the rows, which fill
 * in both.
 */
#include "content/SettingsPanelView.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iterator>
#include <string>

#include "combat/AudioManager.h"
#include "content/HudStyle.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"
#include "frontend/settings/KeyBindings.h"
#include "frontend/settings/SettingsBtn.h"
#include "frontend/settings/SettingsMenu.h"
#include "frontend/settings/TextSize.h"

using engine::Image;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec4;
using namespace content::hud;

namespace content {
namespace {

// Five rows at this pitch have their centres at 237, 91, -55, -201 and -347. A row is 126 high, so
// 20 stays free between two, and the last one ends at -410, inside the 930-high card, whose bottom
// edge is at -465. A sixth row would need a taller card or a smaller pitch.
constexpr float kRowPitch = 146.f;
constexpr float kFirstRow = 237.f;
constexpr Vec2 kRowSize{1000.f, 126.f};
// Centred on x 175 of its row, the bar spans -20 to 370. That keeps it clear of the 96-wide step
// buttons at -90 and 430, which end at -42 and begin at 382.
constexpr Vec2 kBarSize{390.f, 44.f};

// Keeps the value captions beside the bars in step with the menu, and closes the panel on
// Escape where no one else does.
class SettingsReadout : public engine::Component {
public:
    engine::Ref<SettingsMenu> menu;
    engine::Ref<SettingsBtn> button;
    // In the order sound effects, music, graphics. Update and LevelRows both index it that way,
    // and index 2 is the one captioned with a quality name instead of a number.
    std::array<engine::Ref<engine::Text>, 3> values;
    engine::Ref<engine::Text> display;   // the display row's caption
    engine::Ref<engine::Text> textSize;  // the text-size row's value
    engine::Ref<engine::Slider> textSizeBar;
    bool escapeCloses = false;

    // Writes a caption only when it differs from what is shown, so an unchanged text is not set
    // again every frame. Each Ref is tested on its own, so a missing caption does not stop the
    // others.
    void Update() override {
        if (!menu) return;
        const int levels[3] = {menu->sfx, menu->music, menu->GraphicsLevel};
        for (int i = 0; i < 3; ++i) {
            if (!values[i]) continue;
            // A level the start measure found too slow for this machine says so.
            std::string caption =
                i == 2 ? std::string(engine::QualitySettings::Name(levels[i])) +
                             (engine::QualitySettings::slowHere(levels[i]) ? " - SLOW HERE" : "")
                       : (levels[i] == 0 ? std::string("OFF") : std::to_string(levels[i]) + " / 3");
            // toupper needs a value in the range of unsigned char, and a plain char may be
            // negative, hence the inner cast. Music at level 2 reads "2 / 3", at level 0 "OFF",
            // and a quality name comes out in capitals.
            for (char& c : caption)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (values[i]->text != caption) values[i]->text = caption;
        }
        if (textSize && textSize->text != TextSize::Name()) textSize->text = TextSize::Name();
        if (textSizeBar)
            textSizeBar->SetValueWithoutNotify(static_cast<float>(TextSize::Current()));
        if (display) {
            const engine::Window* window = engine::Window::current();
            const char* caption = window && window->fullscreen() ? "FULLSCREEN" : "WINDOWED";
            if (display->text != caption) display->text = caption;
        }
        // OnSettingsBtn both shows and hides the panel, so it is called here only while the panel
        // is up; without that test Escape would open it.
        if (escapeCloses && button && button->isPanelActive &&
            engine::Input::GetButtonDown("Cancel")) {
            AudioManager::Play("Back");
            button->OnSettingsBtn();
        }
    }
};

// The battle's keys, each on a button: pressed, it waits for the next key and puts the action
// there (Escape keeps the old one).
class KeysReadout : public engine::Component {
public:
    std::array<engine::Ref<engine::Text>, size_t(engine::Action::Count)> captions;
    // The action whose button waits for a key, as an index into captions, or -1 when none does.
    int waiting = -1;

    // Reads the bindings back from Input, so a new choice and a return to the defaults both show
    // up without a call to this component. The waiting button shows the prompt in place of its
    // key.
    void Update() override {
        for (size_t i = 0; i < captions.size(); ++i) {
            if (!captions[i]) continue;
            const std::string caption =
                int(i) == waiting
                    ? "PRESS A KEY"
                    : engine::Input::KeyName(engine::Input::BoundKey(engine::Action(i)));
            if (captions[i]->text != caption) captions[i]->text = caption;
        }
    }
    void Wait(int action) {
        engine::UiNavigator* keys = engine::UiSystem::navigator();
        // Leaves before `waiting` is set: with no navigator no key would arrive, and the button
        // would go on asking for one.
        if (!keys) return;
        waiting = action;
        // The key may come after the panel is gone, for instance when the scene changes in
        // between, so the callback holds a Ref and gives up when it is empty.
        engine::Ref<KeysReadout> self(*this);
        keys->CaptureNextKey([self, action](engine::Key key) {
            if (!self) return;
            if (key != engine::Key::Escape) KeyBindings::Choose(engine::Action(action), key);
            self->waiting = -1;
        });
    }
};

// `opened` is an output, set to the hidden panel so that the KEYS button can show it. The panel
// goes under the settings layer itself, not into the card, so its dimming covers the card too.
void BuildKeysPanel(engine::Transform& layer, engine::Ref<engine::GameObject>& opened) {
    RectTransform& dim = Fill("keys panel", layer);
    dim.gameObject().AddComponent<Image>(kDim);
    RectTransform& card = Node("card", dim.transform(), kCenter, {0.f, -20.f}, {900.f, 900.f});
    Panel(card, kPanel, 48.f);
    Label("heading", card.transform(), "KEYS", 80, kTop, {0.f, -30.f}, {700.f, 100.f}, kGold);
    KeysReadout& readout = dim.gameObject().AddComponent<KeysReadout>();
    engine::Ref<KeysReadout> ref(readout);
    // Must follow the order of engine::Action, because the index becomes the action. The assertion
    // below catches a missing or extra name, but not two that are swapped.
    const char* names[] = {"MOVE UP", "MOVE DOWN", "MOVE LEFT", "MOVE RIGHT", "HIT", "HIDE"};
    static_assert(std::size(names) == size_t(engine::Action::Count));
    for (int i = 0; i < int(engine::Action::Count); ++i) {
        RectTransform& row = Node(std::string("key ") + names[i], card.transform(), kCenter,
                                  {0.f, 250.f - i * 92.f}, {800.f, 84.f});
        Label("caption", row.transform(), names[i], 36, kCenter, {-200.f, 0.f}, {340.f, 60.f},
              kPorcelain)
            .raycastTarget = false;
        engine::Button& key = TextButton("choose key", row.transform(), "", kLens, kCenter,
                                         {190.f, 0.f}, {380.f, 78.f}, std::nullopt, [ref, i] {
                                             AudioManager::Play("Btn1Sound");
                                             if (ref) ref->Wait(i);
                                         });
        if (engine::Text* caption = CaptionOf(key); ZA_CHECK(caption))
            readout.captions[size_t(i)] = caption;
    }
    TextButton("default keys", card.transform(), "DEFAULTS", kQuiet, kBottom, {-200.f, 40.f},
               {340.f, 100.f}, std::nullopt, [] {
                   AudioManager::Play("Btn1Sound");
                   KeyBindings::Reset();
               });
    engine::Ref<engine::GameObject> dimRef(dim.gameObject());
    engine::Button& done = TextButton("keys done", card.transform(), "DONE", kGo, kBottom,
                                      {200.f, 40.f}, {340.f, 100.f}, std::nullopt, [dimRef] {
                                          AudioManager::Play("Back");
                                          if (dimRef) dimRef->SetActive(false);
                                      });
    done.navRole = engine::Selectable::NavRole::Back;  // Escape or B closes the keys, not settings
    dim.gameObject().SetActive(false);
    opened = dim.gameObject();
}

// Row `index` of the settings card, from the top.
RectTransform& SettingsRow(RectTransform& card, const char* name, int index) {
    RectTransform& row =
        Node(name, card.transform(), kCenter, {0.f, kFirstRow - index * kRowPitch}, kRowSize);
    Panel(row, kNight, 32.f, false);
    return row;
}

void RowIcon(RectTransform& row, Image::Shape shape) {
    Node("icon", row.transform(), kCenter, {-450.f, 0.f}, {56.f, 56.f})
        .gameObject()
        .AddComponent<Image>(kLens, shape)
        .raycastTarget = false;
}

// A round step button with a drawn sign: the font's - and + are too slight at this size.
void StepButton(const char* name, engine::Transform& row, float x, Vec4 colour, bool plus,
                std::function<void()> onClick) {
    engine::Button& button = TextButton(name, row, "", colour, kCenter, {x, 0.f}, {96.f, 96.f},
                                        std::nullopt, std::move(onClick));
    RectTransform& sign =
        Node("sign", button.transform(), kCenter, {0.f, 0.f}, plus ? Vec2(52.f) : Vec2(48.f, 12.f));
    Image& image = sign.gameObject().AddComponent<Image>(
        kWhite, plus ? Image::Shape::Plus : Image::Shape::RoundedRect);
    image.cornerRadius = 6.f;
    // The sign lies over the button, so it must not take the press meant for it.
    image.raycastTarget = false;
}

// A bar of `steps` + 1 levels, 0 to `steps`, with a notch between each two.
engine::Slider& LevelBar(engine::Transform& row, int steps = SettingsMenu::kMaxLevel) {
    RectTransform& rt = Node("bar", row, kCenter, {175.f, 0.f}, kBarSize);
    // The track stands out from its row, so the room left above the level reads as room.
    Image& track = rt.gameObject().AddComponent<Image>(Vec4(kQuiet.r, kQuiet.g, kQuiet.b, 0.45f),
                                                       Image::Shape::RoundedRect);
    track.cornerRadius = kBarSize.y / 2.f;
    // Inset by 6 on every side, the fill is 32 high in a track of 44, so its corner radius of (44
    // - 12) / 2 = 16 still gives round ends.
    RectTransform& fillArea = Fill("fill area", rt.transform(), 6.f);
    RectTransform& fill = Fill("fill", fillArea.transform());
    Image& face = fill.gameObject().AddComponent<Image>(kGold, Image::Shape::RoundedRect);
    face.cornerRadius = (kBarSize.y - 12.f) / 2.f;
    face.raycastTarget = false;
    // Notches between the levels, drawn over the fill.
    for (int i = 1; i < steps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 for each i. With
        // three steps the notches stand at -65 and 65, one and two thirds along the 390-wide bar;
        // the two ends get none.
        const float x = kBarSize.x * (static_cast<float>(i) / steps - 0.5f);
        Node("notch", rt.transform(), kCenter, {x, 0.f}, {4.f, kBarSize.y - 12.f})
            .gameObject()
            .AddComponent<Image>(Vec4(0.02f, 0.03f, 0.07f, 0.5f))
            .raycastTarget = false;
    }
    engine::Slider& slider = rt.gameObject().AddComponent<engine::Slider>();
    slider.minValue = 0.f;
    // A bar with a single level has 0 steps, and the maximum of at least 1 keeps the slider's
    // range from being empty.
    slider.maxValue = static_cast<float>(std::max(steps, 1));
    slider.wholeNumbers = true;
    slider.fillRect = fill;
    slider.interactable = false;                         // the - and + buttons move it
    slider.colors.disabledColor = {1.f, 1.f, 1.f, 1.f};  // a bar, not a greyed-out control
    return slider;
}

// Sound effects, music and graphics: each a level from the lowest to the highest, stepped
// with - and +.
void LevelRows(RectTransform& card, SettingsMenu& menu, SettingsReadout& readout) {
    engine::Ref<SettingsMenu> menuRef(menu);
    struct Row {
        const char* name;
        const char* caption;
        Image::Shape icon;
        void (SettingsMenu::*step)(int);
    };
    const Row rows[] = {
        {"sfx", "SOUND EFFECTS", Image::Shape::Star, &SettingsMenu::Sfx},
        {"music", "MUSIC", Image::Shape::Heart, &SettingsMenu::Music},
        {"graphics", "GRAPHICS", Image::Shape::Gear, &SettingsMenu::Set_Graphics},
    };
    // Same order as `rows`. Each new bar goes into the menu's own slider field; SettingsReadout
    // gets no Ref to these three and updates just their captions.
    engine::Ref<engine::Slider>* sliders[] = {&menu.SfxSlider, &menu.MusicSlider,
                                              &menu.GraphicsSlider};
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        RectTransform& row = SettingsRow(card, r.name, i);
        RowIcon(row, r.icon);
        Label("caption", row.transform(), r.caption, 34, kCenter, {-280.f, 22.f}, {260.f, 50.f},
              kPorcelain)
            .raycastTarget = false;
        readout.values[i] =
            Label("value", row.transform(), "", 30, kCenter, {-280.f, -26.f}, {260.f, 44.f}, kGold);
        // Copies the Ref and the member pointer instead of referring to `r`, since `rows` is local
        // and gone by the time a button is pressed.
        auto step = [menuRef, fn = r.step](int add) {
            AudioManager::Play("Btn1Sound");
            if (menuRef) (menuRef.get()->*fn)(add);
        };
        StepButton("minus", row.transform(), -90.f, kQuiet, false, [step] { step(-1); });
        *sliders[i] = LevelBar(row.transform());
        StepButton("plus", row.transform(), 430.f, kGo, true, [step] { step(+1); });
    }
}

// The size of every label on every screen, at once.
void TextSizeRow(RectTransform& card, SettingsReadout& readout) {
    RectTransform& textRow = SettingsRow(card, "text size", 3);
    Label("icon", textRow.transform(), "Aa", 44, kCenter, {-450.f, 0.f}, {80.f, 60.f}, kLens)
        .raycastTarget = false;
    Label("caption", textRow.transform(), "TEXT SIZE", 34, kCenter, {-280.f, 22.f}, {260.f, 50.f},
          kPorcelain)
        .raycastTarget = false;
    readout.textSize = Label("value", textRow.transform(), TextSize::Name(), 30, kCenter,
                             {-280.f, -26.f}, {260.f, 44.f}, kGold);
    StepButton("minus", textRow.transform(), -90.f, kQuiet, false, [] {
        AudioManager::Play("Btn1Sound");
        TextSize::Step(-1);
    });
    // The bar takes the number of steps, one less than the number of sizes: four sizes give levels
    // 0 to 3. The size is cast before the subtraction, so an empty list gives -1 and no notches,
    // not a huge unsigned number.
    readout.textSizeBar =
        LevelBar(textRow.transform(), static_cast<int>(TextSize::Steps().steps.size()) - 1);
    StepButton("plus", textRow.transform(), 430.f, kGo, true, [] {
        AudioManager::Play("Btn1Sound");
        TextSize::Step(+1);
    });
}

// A window or the whole screen (F11 does the same); the choice is kept for the next start.
// KEYS beside it opens the key choice over the settings.
void DisplayRow(RectTransform& card, RectTransform& layer, SettingsReadout& readout) {
    RectTransform& displayRow = SettingsRow(card, "display", 4);
    RowIcon(displayRow, Image::Shape::Plus);
    Label("caption", displayRow.transform(), "DISPLAY", 34, kCenter, {-280.f, 0.f}, {260.f, 50.f},
          kPorcelain)
        .raycastTarget = false;
    engine::Button& toggle = TextButton("display mode", displayRow.transform(), "WINDOWED", kLens,
                                        kCenter, {60.f, 0.f}, {400.f, 100.f}, std::nullopt, [] {
                                            AudioManager::Play("Btn1Sound");
                                            if (engine::Window* w = engine::Window::current())
                                                w->SetFullscreen(!w->fullscreen());
                                        });
    if (engine::Text* caption = CaptionOf(toggle); ZA_CHECK(caption)) readout.display = caption;
    engine::Ref<engine::GameObject> keysPanel;
    // Must come before the KEYS button is made: its callback copies keysPanel, and a copy taken
    // earlier would be an empty Ref that opens nothing.
    BuildKeysPanel(layer.transform(), keysPanel);
    TextButton("keys", displayRow.transform(), "KEYS", kQuiet, kCenter, {375.f, 0.f},
               {190.f, 100.f}, std::nullopt, [keysPanel] {
                   AudioManager::Play("Btn1Sound");
                   if (keysPanel) keysPanel->SetActive(true);
               });
}

}  // namespace

SettingsBtn& BuildSettingsPanel(engine::Transform& parent, engine::Button& opener,
                                bool escapeCloses) {
    RectTransform& layer = Fill("settings panel", parent);
    layer.gameObject().AddComponent<Image>(kDim);  // keeps taps off what lies behind
    RectTransform& card = Node("card", layer.transform(), kCenter, {0.f, -20.f}, {1100.f, 930.f});
    Panel(card, kPanel, 48.f);
    Label("heading", card.transform(), "SETTINGS", 80, kTop, {0.f, -40.f}, {800.f, 100.f}, kGold);

    SettingsMenu& menu = layer.gameObject().AddComponent<SettingsMenu>();
    SettingsReadout& readout = layer.gameObject().AddComponent<SettingsReadout>();
    readout.menu = menu;
    readout.escapeCloses = escapeCloses;
    LevelRows(card, menu, readout);
    TextSizeRow(card, readout);
    DisplayRow(card, layer, readout);

    // The SettingsBtn goes on the opener, not on the layer, because the layer is switched off at
    // the end of this function and the opener has to answer while it is hidden.
    SettingsBtn& button = opener.gameObject().AddComponent<SettingsBtn>();
    button._panel = layer.gameObject();
    if (Image* icon = IconOf(opener); ZA_CHECK(icon)) button._btnImage = icon;
    readout.button = button;
    engine::Ref<SettingsBtn> buttonRef(button);
    IconButton("close settings", card.transform(), Image::Shape::Cross, kStop, kTopRight,
               {-30.f, -30.f}, 110.f, [buttonRef] {
                   AudioManager::Play("Back");
                   // Closes by the same call as the opener and Escape, so the SettingsBtn knows of
                   // it, instead of hiding the layer behind its back.
                   if (buttonRef) buttonRef->OnSettingsBtn();
               });
    layer.gameObject().SetActive(false);
    return button;
}

}  // namespace content
