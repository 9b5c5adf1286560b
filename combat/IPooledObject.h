#pragma once

// Implemented by components of pooled objects that reset themselves each time the pool hands
// their object out (Q_ObjectPooler::SpawnFromPool calls it after placing and activating it).
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};
