#pragma once

namespace engine {
class Button;
class Transform;
}  // namespace engine
class SettingsBtn;

namespace content {

// The stepped settings panel of the menus and the pause panel: SOUND EFFECTS, MUSIC and
// GRAPHICS, each with - and + and a level bar, and a close button. It is built hidden under
// `parent`; `opener` gets the SettingsBtn that shows and hides it, which the close button
// (and, when `escapeCloses`, Escape) presses too. A press plays the menus' button sounds.
SettingsBtn& BuildSettingsPanel(engine::Transform& parent, engine::Button& opener,
                                bool escapeCloses);

}  // namespace content
