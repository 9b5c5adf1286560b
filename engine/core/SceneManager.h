#pragma once

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

// Scene loading as the game calls it.
class SceneManager {
public:
    static void LoadScene(int index) { Runtime::Get().LoadScene(index); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index) {
        return Runtime::Get().LoadSceneAsync(index);
    }
    static int activeSceneIndex() { return Runtime::Get().activeScene().buildIndex(); }
};

}  // namespace engine
