#include "frontend/menu/AvatarsSel.h"

#include "combat/AudioManager.h"
#include "data/SaveKeys.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frontend/ads/AppOpen.h"

namespace {

constexpr engine::Vec4 kUnchosen{1.f, 1.f, 1.f, 1.f};
constexpr engine::Vec4 kChosen{0.f, 1.f, 0.f, 1.f};

engine::SettingsStore& Store() {
    return engine::SettingsStore::Instance();
}

}  // namespace

// Reads each lead byte for its character's length, so the cut falls between characters: twenty
// two-byte letters give 32 bytes, the first sixteen letters.
std::string AvatarsSel::CutName(const std::string& name) {
    std::size_t end = 0;
    int count = 0;
    while (end < name.size() && count < kNameLimit) {
        const auto lead = static_cast<unsigned char>(name[end]);
        const std::size_t length = lead < 0x80        ? 1
                                   : lead >> 5 == 0x6 ? 2
                                   : lead >> 4 == 0xe ? 3
                                                      : 4;
        // A last character with bytes missing is left out whole, since part of a sequence is not
        // valid UTF-8.
        if (end + length > name.size()) break;
        end += length;
        ++count;
    }
    return name.substr(0, end);
}

void AvatarsSel::Start() {
    AppOpen::HoldBackWhileShown(ChangenameBox);
    LoadStats();
    // Offered until a name is saved: a quit at the box brings it back next time.
    if (Store().GetInt(SaveKeys::firstTime, 0) <= 0) OpenNameBox();
}

void AvatarsSel::OpenNameBox() {
    if (ChangenameBox) ChangenameBox->SetActive(true);
    // The box is for typing: it takes the keyboard at once, without a click in the field.
    if (NameInput) NameInput->ActivateInputField();
}

void AvatarsSel::LoadStats() {
    int id = Store().GetInt(SaveKeys::SelectedAvatar, 0);
    // The table may have shrunk since the save was written.
    if (id < 0 || id >= static_cast<int>(Avatars.size())) id = 0;
    selectedAvatar = id;
    SelectAvatar(id);
    // With an empty table the id is 0 and still outside it, so the index needs this second check.
    if (profileImage1 && selectedAvatar < static_cast<int>(Avatars.size()))
        profileImage1->sprite = Avatars[static_cast<std::size_t>(selectedAvatar)];
    playerName = CutName(Store().GetString(SaveKeys::PlayerName, ""));
    if (nameText1) nameText1->text = playerName;
}

void AvatarsSel::SelectAvatar(int id) {
    AudioManager::Play("Btn3Sound");
    selectedAvatar = id;
    for (const auto& border : avatarBorders)
        if (border) border->color = kUnchosen;
    if (id >= 0 && id < static_cast<int>(avatarBorders.size()) && avatarBorders[id])
        avatarBorders[static_cast<std::size_t>(id)]->color = kChosen;
}

void AvatarsSel::SaveName() {
    std::string name = NameInput ? CutName(NameInput->text) : std::string();
    if (name.empty()) name = "Guest";
    if (NameInput) NameInput->SetTextWithoutNotify(name);
    // The name, its avatar and the mark that the box has done its work, in one save.
    Store().SetInt(SaveKeys::SelectedAvatar, selectedAvatar);
    Store().SetString(SaveKeys::PlayerName, name);
    Store().SetInt(SaveKeys::firstTime, 2);
    Store().Save();
    LoadStats();
}

void AvatarsSel::CloseNameBox() {
    if (NameInput) NameInput->DeactivateInputField();
    if (!Store().HasKey(SaveKeys::PlayerName)) {
        if (NameInput) NameInput->SetTextWithoutNotify("");
        SaveName();
        return;
    }
    LoadStats();
}

void AvatarsSel::ChangeName() {
    AudioManager::Play("Btn3Sound");
    if (NameInput) NameInput->SetTextWithoutNotify(playerName);
    OpenNameBox();
}
