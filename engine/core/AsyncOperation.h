#pragma once

namespace engine {

// Progress of an asynchronous scene load. `progress` climbs from 0 to 0.9 over a few frames
// while the load is prepared; at 0.9, and once `allowSceneActivation` is true, the scene is
// switched at the end of that frame and `progress` becomes 1 with `isDone` set. A scene that
// does not exist ends the operation with `isDone` and `failed` set; the current scene stays. So
// does an operation overtaken by a later request for another scene (LoadScene, or
// LoadSceneAsync of another number) before it switched.
struct AsyncOperation {
    int sceneIndex = -1;
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

}  // namespace engine
