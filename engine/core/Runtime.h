#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoopQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/System.h"

namespace engine {

class Component;
class GameObject;

// The component runtime: owns the scenes, steps the frame and calls the components' hooks.
// Routines are kept by its RoutineScheduler and scene requests by its SceneLoader; the runtime
// decides when in the frame each runs.
// One Runtime is current at a time (the one most recently constructed); tests make their own.
//
// The order of one frame (a contract that components rely on):
//   1. calls posted to the main-loop queue; systems' BeginFrame (input)
//   2. Start of every component enabled since the last frame
//   3. each due fixed step: FixedUpdate hooks, then systems' FixedStep (physics step and
//      trigger callbacks); at most maxFixedStepsPerFrame steps, the rest of the backlog dropped
//   4. Update hooks; systems' AfterUpdate
//   5. routines waiting on a frame, game time, real time or another routine
//   6. LateUpdate hooks; systems' LateFrame; systems' Render
//   7. routines waiting for the end of the frame
//   8. deferred destroys; then a requested scene load; systems' EndFrame
// Objects and components created during a frame get their first Update on the next frame.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* TryGet() { return current_; }

    // --- frames ---
    void RunFrame();                     // delta from the clock
    void StepFrame(float deltaSeconds);  // an exact delta (tests, headless runs)
    void StepFrames(int count, float deltaSeconds);
    float maxDeltaTime = 0.25f;  // a longer frame counts as this long
    int maxFixedStepsPerFrame = 8;

    // While suspended (a full-screen ad is up, as when the app is in the background) a frame
    // runs only the main-loop queue and the systems' BeginFrame, Render and EndFrame: no
    // component hooks, starts, fixed steps, routines, destroys or scene loads, and game time
    // stands still. Real (unscaled) time goes on. What was due waits for the first frame after.
    void SetSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    MainLoopQueue& mainLoop() { return mainLoop_; }

    // --- services ---
    // Systems are stepped in the order added and destroyed in reverse.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- scenes ---
    void RegisterScene(int index, std::function<void()> builder);
    bool HasScene(int index) const { return scenes_.Has(index); }
    void LoadScene(int index);  // replaces the active scene at the end of this frame
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    void LoadSceneNow(int index);  // outside a frame only (start-up, tests)
    Scene& activeScene() { return *activeScene_; }
    // Counts scene loads; tells a reload of the same scene apart from staying in it.
    int sceneLoadCount() const { return sceneLoads_; }
    Scene& persistentScene() { return *persistentScene_; }

    // Objects created between BeginBuild and the matching EndBuild get their lifetime hooks
    // only at EndBuild, once the whole tree is made and placed.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    int objectCount() const;
    int routineCount() const { return routines_.count(); }
    bool IsRoutineRunning(std::uint64_t id) const;

private:
    friend class Component;
    friend class GameObject;
    friend struct RoutineHandle;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DontDestroyOnLoad(GameObject&);

    enum Hook { kUpdate, kFixedUpdate, kLateUpdate };

    void Frame(float realDelta);
    void SuspendedFrame();
    void StartPending();
    void CallHook(Hook hook);
    void AddHooks(Component* c);
    void RemoveHooks(Component* c);
    void RemoveHook(Component* c, int hook);
    void CompactHooks(int hook);

    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool objectGoingInactive);
    void ObjectActivated(GameObject& go);
    void ObjectDeactivated(GameObject& go);
    void RegisterCreated(GameObject& go);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(const Component* owner);

    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void ProcessDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void DeleteTree(GameObject& go);
    void UnloadScene(Scene& scene);
    void MoveToScene(GameObject& go, Scene& target);
    void ProcessSceneLoad();
    bool DoLoad(int index);  // false when no such scene is registered

    static inline Runtime* current_ = nullptr;
    Runtime* previous_ = nullptr;

    std::unique_ptr<Clock> clock_;
    double lastClock_ = 0.0;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool suspended_ = false;
    MainLoopQueue mainLoop_;
    std::vector<std::unique_ptr<System>> systems_;

    SceneLoader scenes_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    int sceneLoads_ = 0;

    int buildDepth_ = 0;
    std::vector<GameObject*> built_;

    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> hooks_[3];
    int hookHoles_[3] = {0, 0, 0};

    RoutineScheduler routines_;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        for (GameObject* go : scene->objects()) {
            if (go->isDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* c : go->template GetComponents<T>())
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
