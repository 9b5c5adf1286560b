#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class InputField;
class Picture;
class Text;
}  // namespace engine

// The player's profile on the main menu: an avatar picture and a name, both kept in the save.
// Before the first frame it shows the stored profile and, until a name has been saved, opens
// the name box by itself ("firstTime" becomes 2 with the saved name). A choice of avatar is kept
// only when the name is saved; SaveName() stores an empty name as "Guest".
//
// Names are at most kNameLimit characters (UTF-8 code points, not bytes) and are stored and
// shown exactly as typed otherwise: quotes, spaces and non-ASCII letters included. A stored
// avatar outside the table shows avatar 0, and a stored name over the limit is shown cut.
class AvatarsSel : public engine::Component {
public:
    static constexpr int kNameLimit = 16;

    engine::Ref<engine::GameObject> ChangenameBox;
    std::vector<std::shared_ptr<engine::Picture>> Avatars;
    std::vector<engine::Ref<engine::Image>> avatarBorders;  // one per avatar button
    static inline std::int32_t selectedAvatar = 0;
    engine::Ref<engine::InputField> NameInput;
    std::string playerName;
    engine::Ref<engine::Image> profileImage1;
    engine::Ref<engine::Text> nameText1;

    void SelectAvatar(int id);
    void SaveName();
    void ChangeName();
    // Shows the name box with its field taking typing.
    void OpenNameBox();
    // Leaves the box without the edit: the stored profile stands (a first run without a name
    // becomes "Guest", as saving an empty name does).
    void CloseNameBox();
    void LoadStats();

    void Start() override;

    // The first kNameLimit code points of `name` (a broken UTF-8 tail is dropped).
    static std::string CutName(const std::string& name);
};
