#pragma once

struct MenuSettings;
class AvatarsSel;

namespace engine {
class Transform;
}

namespace content::menu {

// The player's profile: the avatar and name at the top left of the main panel (a tap opens the
// name box), and the name box itself, hidden, under `canvas`: the avatars to choose from, each
// in a frame, the name field (at most 16 characters) and SAVE, which stores the profile and
// closes the box. The avatars are drawn from the menu settings.
AvatarsSel& BuildMenuProfile(engine::Transform& mainPanel, engine::Transform& canvas,
                             const MenuSettings& settings);

}  // namespace content::menu
