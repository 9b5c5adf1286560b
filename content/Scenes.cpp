#include "content/Scenes.h"

#include "engine/core/Runtime.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    for (int i = 0; i < 4; ++i)
        runtime.RegisterScene(i, [] {});
}

}  // namespace content
