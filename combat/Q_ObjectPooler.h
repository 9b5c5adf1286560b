#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

// Hands out pre-made copies of templates by tag. Every copy is made before the pooler's first
// frame; a pool never grows and never refuses: it is a ring, so the (size + 1)-th request gets
// the first copy again, whether its earlier use has finished or not. Copies stay owned by the
// pool for the life of the scene: users deactivate them when done and never destroy them.
//
// Handing a copy out clones nothing and allocates nothing.
class Q_ObjectPooler : public engine::Component {
public:
    struct Pool {
        std::string tag;
        engine::Template template_;  // `template` is a keyword; the authored name is kept otherwise
        std::int32_t size = 0;
    };

    // A fixed ring of copies: `head` is the next one handed out. Rotating the head is the same as
    // taking the copy from the front of a queue and appending it at the back, without moving
    // anything in memory.
    struct Queue {
        std::vector<engine::Ref<engine::GameObject>> copies;
        std::size_t head = 0;

        // The copies from the one handed out next to the one handed out last.
        std::vector<engine::GameObject*> InOrder() const;
    };

    // Tag -> ring; transparent comparison so a lookup by string_view builds no string.
    std::map<std::string, Queue, std::less<>> poolDictionary;
    static inline engine::Ref<Q_ObjectPooler> instance;
    std::vector<Pool> _pools;

    // Writes the "SpawnFromPool" warning on every request; off only where the cost of the line
    // matters more than the trace.
    bool logRequests = true;

    // The next copy of pool `s`, placed at `position`/`rotation` and active; its IPooledObject
    // components are told. nullptr for an unknown tag, an empty pool, or before the pools are
    // built.
    engine::GameObject* SpawnFromPool(std::string_view s, engine::Vec3 position,
                                      engine::Quat rotation);

    bool built() const { return built_; }

    void Awake() override;
    void Start() override;

private:
    void BuildPools();
    bool built_ = false;
};
