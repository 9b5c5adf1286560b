/*
 * Builds a ring of inactive copies for each tag, then serves requests by stepping that ring's
 * head. Awake publishes the instance before Start builds the rings, so a request made in between
 * gets nullptr.
 */
#include "combat/Q_ObjectPooler.h"

#include "combat/IPooledObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// With three copies and head at 1 the order is 1, 2, 0. A destroyed copy keeps its place in the
// list.
std::vector<engine::GameObject*> Q_ObjectPooler::Queue::InOrder() const {
    std::vector<engine::GameObject*> out;
    for (std::size_t i = 0; i < copies.size(); ++i)
        out.push_back(copies[(head + i) % copies.size()].get());
    return out;
}

void Q_ObjectPooler::Awake() {
    instance = this;
}

void Q_ObjectPooler::Start() {
    BuildPools();
}

void Q_ObjectPooler::BuildPools() {
    poolDictionary.clear();
    for (const Pool& pool : _pools) {
        if (poolDictionary.count(pool.tag)) {
            // The first pool of a tag wins and nothing after it is built.
            engine::Log::Error("Pool tag '" + pool.tag +
                               "' appears twice; it and the pools after it are not built");
            // The rings built so far stay usable, since built_ is still set below.
            break;
        }
        Queue queue;
        // A negative size cast straight to size_t would ask for an enormous reserve.
        queue.copies.reserve(static_cast<std::size_t>(pool.size > 0 ? pool.size : 0));
        for (std::int32_t n = 0; n < pool.size; ++n) {
            engine::GameObject& copy = engine::Instantiate(pool.template_, nullptr);
            copy.SetActive(false);
            queue.copies.emplace_back(copy);
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
    built_ = true;
}

engine::GameObject* Q_ObjectPooler::SpawnFromPool(std::string_view s, engine::Vec3 position,
                                                  engine::Quat rotation) {
    if (logRequests) engine::Log::Warning("SpawnFromPool");
    if (!built_) return nullptr;
    auto it = poolDictionary.find(s);
    // The empty test also protects the modulo below from a zero divisor.
    if (it == poolDictionary.end() || it->second.copies.empty()) return nullptr;

    Queue& queue = it->second;
    engine::GameObject* copy = queue.copies[queue.head].get();
    // The head moves on before the copy is checked, so a destroyed copy costs one request a
    // nullptr and the next request tries the following copy.
    queue.head = (queue.head + 1) % queue.copies.size();
    // A copy destroyed behind the pool's back (a scene change under way) is skipped over.
    if (!copy || copy->isDestroying()) return nullptr;

    copy->SetActive(true);
    copy->transform().SetPositionAndRotation(position, rotation);
    // Called last, so the handler finds the copy active and already in its new place.
    if (auto* pooled = copy->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    return copy;
}
