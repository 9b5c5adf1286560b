#include "engine/core/SceneLoader.h"

#include <algorithm>

namespace engine {

void SceneLoader::Register(int index, std::function<void()> builder) {
    builders_[index] = std::move(builder);
}

const std::function<void()>* SceneLoader::Find(int index) const {
    auto it = builders_.find(index);
    return it == builders_.end() ? nullptr : &it->second;
}

namespace {

// A load overtaken by another request never happens; its waiter is told so.
void Abandon(std::shared_ptr<AsyncOperation>& op) {
    if (!op) return;
    op->failed = true;
    op->isDone = true;
    op.reset();
}

}  // namespace

void SceneLoader::Request(int index) {
    pending_ = index;
    Abandon(async_);
}

std::shared_ptr<AsyncOperation> SceneLoader::RequestAsync(int index) {
    if (async_ && async_->sceneIndex == index) return async_;
    Abandon(async_);
    async_ = std::make_shared<AsyncOperation>();
    async_->sceneIndex = index;
    pending_ = -1;
    return async_;
}

int SceneLoader::Due() {
    if (pending_ >= 0) {
        const int index = pending_;
        pending_ = -1;
        return index;
    }
    if (!async_) return -1;
    AsyncOperation& op = *async_;
    if (op.progress < 0.9f) {
        // Scenes build in one go; the progress steps give the loading screen a few frames.
        op.progress = std::min(0.9f, op.progress + 0.15f);
        return -1;
    }
    if (!op.allowSceneActivation) return -1;
    switching_ = std::move(async_);
    return op.sceneIndex;
}

void SceneLoader::Finish(bool loaded) {
    if (!switching_) return;
    auto op = std::move(switching_);
    if (loaded)
        op->progress = 1.f;
    else
        op->failed = true;
    op->isDone = true;
}

}  // namespace engine
