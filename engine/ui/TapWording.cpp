/*
 * Words the prompt for the current input device and records that device, so Update can notice a
 * change.
 */
#include "engine/ui/TapWording.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

void TapWording::Apply() {
    shown_ = Input::lastDevice();
    if (auto* text = gameObject().GetComponent<Text>()) text->text = Input::Worded(pattern);
}

}  // namespace engine
