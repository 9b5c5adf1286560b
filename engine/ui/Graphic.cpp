/*
 * Gives a graphic its RectTransform, added in Awake or on a later lookup if absent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() {
    rectTransform();
}

}  // namespace engine
