#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// Shows or hides an object that a scene may have left unset (or that is gone): nothing happens
// without one, so a builder that leaves a part out costs no check at every call.
inline void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Whether the object is there and shown in its hierarchy.
inline bool IsShown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace engine
