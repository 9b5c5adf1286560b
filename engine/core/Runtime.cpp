/*
 * Drives the frame: it advances the time values, runs posted calls, systems, component hooks and
 * routines in a set order, then carries out queued destroys and a requested scene load once the
 * hook walks are over. A new component joins in stages: activation wakes and enables it, the next
 * StartPending starts it, and then it enters the hook lists. On leaving, its list entries are
 * blanked first and squeezed out later, so a running walk keeps its indexes. Scene builds hold
 * activation back until the outermost EndBuild.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Runtimes nest: the one before is kept in previous_ and put back by the destructor, so the newest
// must be destroyed first. The clock is read here so that the first RunFrame measures from
// construction.
Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()) {
    previous_ = current_;
    current_ = this;
    Time::Reset();
    lastClock_ = clock_->Now();
    persistentScene_ = std::make_unique<Scene>(-1);
    activeScene_ = std::make_unique<Scene>(-1);
}

// The scenes go while the systems and current_ are still there, because OnDestroy hooks run now
// and may call Destroy, which aborts without a runtime.
Runtime::~Runtime() {
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->OnShutdown();
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    activeScene_.reset();
    persistentScene_.reset();
    routines_.DestroyAll();
    // Later systems may use earlier ones (the renderer uses the window's GL context).
    while (!systems_.empty())
        systems_.pop_back();
    current_ = previous_;
}

Runtime& Runtime::Get() {
    if (!current_) {
        Log::Error("no runtime exists");
        std::abort();
    }
    return *current_;
}

// --- frames -----------------------------------------------------------------------------------

void Runtime::RunFrame() {
    const double now = clock_->Now();
    const double delta = now - lastClock_;
    lastClock_ = now;
    Frame(static_cast<float>(delta));
}

// Plays a frame of the given length whatever the clock says. A ManualClock is moved by the same
// amount, and lastClock_ is read again so that a later RunFrame does not count this time twice.
void Runtime::StepFrame(float deltaSeconds) {
    if (auto* manual = dynamic_cast<ManualClock*>(clock_.get())) manual->Advance(deltaSeconds);
    lastClock_ = clock_->Now();
    Frame(deltaSeconds);
}

void Runtime::StepFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        StepFrame(deltaSeconds);
}

void Runtime::Frame(float realDelta) {
    if (!(realDelta >= 0.f)) realDelta = 0.f;  // also catches NaN and a clock set back
    // A long stall is cut to maxDeltaTime and the rest is dropped, from unscaledTime_ too, so
    // waits on real time can run behind the wall clock.
    const float unscaled = std::min(realDelta, maxDeltaTime);
    // Counted before anything else runs, because a timed or next-frame wait is due only when the
    // frame number is above the one it suspended in.
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = unscaled;
    Time::unscaledTime_ += unscaled;
    if (suspended_) {
        SuspendedFrame();
        return;
    }
    Time::deltaTime_ = unscaled * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    // Posted calls come before StartPending, so components they activate can start and get their
    // first Update in this same frame.
    mainLoop_.RunPending();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->BeginFrame();
    StartPending();

    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    int steps = 0;
    // Game time is paid out in whole steps and the rest carried over: with a step of 0.02 and an
    // empty accumulator, a delta of 0.05 runs two steps and leaves 0.01. The 1e-9 lets a sum that
    // rounding left just under a step still count.
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::inFixedStep_ = true;
        CallHook(kFixedUpdate);
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(static_cast<float>(step));
        for (size_t i = 0; i < activeScene_->systems().size(); ++i)
            activeScene_->systems()[i]->FixedStep(static_cast<float>(step));
        Time::inFixedStep_ = false;
    }
    // When the cap is hit, at most one step of backlog is kept; otherwise slow frames would pile
    // up steps that make later frames slower still.
    if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

    CallHook(kUpdate);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->AfterUpdate();
    for (size_t i = 0; i < activeScene_->systems().size(); ++i)
        activeScene_->systems()[i]->AfterUpdate();
    routines_.Resume(false);
    CallHook(kLateUpdate);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->LateFrame();
    for (size_t i = 0; i < activeScene_->systems().size(); ++i)
        activeScene_->systems()[i]->LateFrame();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    // EndOfFrame waits resume after rendering but before the queued destroys, so objects queued
    // for destruction during this frame still exist here.
    routines_.Resume(true);
    ProcessDestroys();
    ProcessSceneLoad();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndFrame();
}

// Queued destroys and scene loads wait for the next normal frame, and no routine resumes. Unscaled
// time has already advanced, so a WaitRealtime can be due on the first frame after.
void Runtime::SuspendedFrame() {
    Time::deltaTime_ = 0.f;
    mainLoop_.RunPending();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->BeginFrame();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndFrame();
}

// --- lifetime hooks ---------------------------------------------------------------------------

void Runtime::StartPending() {
    // Two buffers traded back and forth keep their capacity: no allocation in steady state.
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
        if (!c->pendingStart_) continue;  // destroyed or disabled again before starting
        c->pendingStart_ = false;
        // Disabling leaves pendingStart_ set, so enabling again before this point does not queue
        // the component twice. One that is still off is dropped here and queued again by its next
        // activation.
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->Start();
        // Start may have switched its own component off; the next activation then finds started_
        // set and adds the hooks itself.
        if (c->live_) AddHooks(c);
    }
    startBatch_.clear();
}

// Walks by index because a hook may activate components and grow the list, which would invalidate
// iterators. Holes are closed only after the walk, or entries would shift under the index and be
// skipped.
void Runtime::CallHook(Hook hook) {
    auto& list = hooks_[hook];
    const size_t n = list.size();  // added during the walk: called from the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        switch (hook) {
            case kUpdate:
                c->Update();
                break;
            case kFixedUpdate:
                c->FixedUpdate();
                break;
            case kLateUpdate:
                c->LateUpdate();
                break;
        }
    }
    if (hookHoles_[hook] > 0) CompactHooks(hook);
}

// slot_ holds the component's index in each hook list and is negative when it has none, so adding
// twice has no effect and removal needs no search.
void Runtime::AddHooks(Component* c) {
    for (int h = 0; h < 3; ++h) {
        if (c->skip_[h] || c->slot_[h] >= 0) continue;
        c->slot_[h] = static_cast<int>(hooks_[h].size());
        hooks_[h].push_back(c);
    }
}

void Runtime::RemoveHook(Component* c, int hook) {
    const int slot = c->slot_[hook];
    if (slot < 0) return;
    hooks_[hook][static_cast<size_t>(slot)] = nullptr;
    c->slot_[hook] = -1;
    ++hookHoles_[hook];
}

void Runtime::RemoveHooks(Component* c) {
    for (int h = 0; h < 3; ++h)
        RemoveHook(c, h);
}

// Closes the holes and keeps the calling order: a list of first, null, third becomes first, third,
// and the third's slot_ goes from 2 to 1.
void Runtime::CompactHooks(int hook) {
    auto& list = hooks_[hook];
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->slot_[hook] = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
    hookHoles_[hook] = 0;
}

// Awake runs once, even for a disabled component, as enabled_ is tested after it. The state is
// tested again after each hook because Awake or OnEnable may switch off or destroy what is being
// activated.
void Runtime::ActivateComponent(Component* c) {
    GameObject& go = *c->gameObject_;
    if (c->destroyed_ || go.building_ || !go.activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !go.activeInHierarchy_) return;
    }
    if (!c->enabled_ || c->live_) return;
    // Set before OnEnable, so that a component disabling itself there is seen as live and gets its
    // OnDisable.
    c->live_ = true;
    c->OnEnable();
    if (!c->live_) return;
    if (!c->started_) {
        if (!c->pendingStart_) {
            c->pendingStart_ = true;
            pendingStart_.push_back(c);
        }
    } else {
        AddHooks(c);
    }
}

// Disabling just the component leaves its routines running; they stop when the object goes
// inactive or the component is destroyed.
void Runtime::DeactivateComponent(Component* c, bool objectGoingInactive) {
    if (c->live_) {
        c->live_ = false;
        RemoveHooks(c);
        c->OnDisable();
    }
    if (objectGoingInactive) StopRoutines(c);
}

void Runtime::ObjectActivated(GameObject& go) {
    // Index loop: Awake may add components to its own object.
    for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i)
        ActivateComponent(go.components_[i].get());
}

void Runtime::ObjectDeactivated(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i)
        DeactivateComponent(go.components_[i].get(), true);
}

void Runtime::RegisterCreated(GameObject& go) {
    // While building_ is set, ActivateComponent returns at once, so no Awake runs on a half-built
    // scene.
    if (buildDepth_ > 0) {
        go.building_ = true;
        built_.push_back(&go);
    }
}

// Builds nest: at depth 2 the first call only lowers it to 1, and the second activates everything.
// The batch is swapped out because an Awake may begin a build of its own, and held as refs because
// it may destroy objects further on.
void Runtime::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(built_);
    std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    for (GameObject* go : batch)
        go->building_ = false;
    for (auto& ref : refs)
        if (GameObject* go = ref.get(); go && go->activeInHierarchy_) ObjectActivated(*go);
}

// --- routines ---------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrows the current exception to read its message. Returning normally takes the coroutine
    // to its final suspend, where the scheduler sees it as done and frees the frame.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown error");
    }
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    // Release takes the frame out of `routine`, so from here it must be either destroyed or given
    // to the scheduler. The empty handle returned on refusal has id 0, which no routine gets, and
    // awaiting it continues at once.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner.destroyed_ || !owner.gameObject_->activeInHierarchy_) {
        h.destroy();
        return {};
    }
    return {routines_.Start(&owner, h)};
}

bool Runtime::IsRoutineRunning(std::uint64_t id) const {
    return routines_.IsRunning(id);
}

void Runtime::StopRoutine(std::uint64_t id) {
    routines_.Stop(id);
}

void Runtime::StopRoutines(const Component* owner) {
    routines_.StopOwnedBy(owner);
}

bool RoutineHandle::await_ready() const noexcept {
    return !Runtime::Get().IsRoutineRunning(id);
}

// Only notes the wait in the promise; the scheduler copies it out after the resume and checks each
// frame whether routine `id` has ended.
void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Routine;
    p.waitingOn = id;
    p.suspendedFrame = Time::frameCount();
}

// --- destruction ------------------------------------------------------------------------------

void Runtime::QueueDestroy(GameObject& go) {
    if (go.destroyPending_) return;
    go.destroyPending_ = true;
    destroyObjects_.emplace_back(&go);
}

void Runtime::QueueDestroy(Component& c) {
    // Queuing a component twice does no harm: the second ref reads empty once the first has been
    // carried out.
    destroyComponents_.emplace_back(&c);
}

void Runtime::ProcessDestroys() {
    // Repeats until both queues are empty, since OnDestroy may queue more. Each batch is moved out
    // first so that hooks can add to the queues during the walk.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get(); c && !c->destroyed_) DestroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.get()) DestroyNow(*go);
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    DeactivateComponent(&c, true);
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    c.destroyed_ = true;
    c.pendingStart_ = false;
    // pendingStart_ holds raw pointers, so the entry must go before the erase below frees the
    // component.
    std::erase(pendingStart_, &c);
    StopRoutines(&c);
    auto& list = c.gameObject_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Runtime::DestroyNow(GameObject& go) {
    // Disable the whole tree, then tell every component it is going, then free it.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        g->destroyPending_ = true;
        for (Transform* child : g->transform_.children())
            stack.push_back(&child->gameObject());
    }
    // Every OnDisable in the tree runs before the first OnDestroy, while all the tree's objects
    // still exist.
    for (GameObject* g : tree)
        ObjectDeactivated(*g);
    // Index loop: OnDestroy may add components to its own object.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (Component* c = g->components_[i].get(); c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
    // A hook may have re-parented part of the tree out of it; what was told it is destroyed
    // goes too.
    std::vector<Ref<GameObject>> escaped(tree.begin() + 1, tree.end());
    // Refs to objects that were still under `go` read empty after this, so the loop below finds
    // only those moved elsewhere.
    DeleteTree(go);
    for (auto& ref : escaped)
        if (GameObject* g = ref.get()) DeleteTree(*g);
}

void Runtime::DeleteTree(GameObject& go) {
    // Without this the parent would keep a pointer to a freed child.
    if (Transform* parent = go.transform_.parent()) parent->DetachChild(&go.transform_);
    go.transform_.parent_ = nullptr;
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (Transform* child : g->transform_.children())
            stack.push_back(&child->gameObject());
    }
    // Hook lists, pending starts, routines and the scene all refer to these objects by raw
    // pointer, so each is cleared for the whole tree before anything is deleted.
    for (GameObject* g : order) {
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            RemoveHooks(c.get());
            StopRoutines(c.get());
            if (c->pendingStart_) {
                c->pendingStart_ = false;
                std::erase(pendingStart_, c.get());
            }
        }
        g->scene_->Remove(g);
    }
    // `order` has parents before their children, so going backwards frees children first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        delete *it;
}

void Runtime::UnloadScene(Scene& scene) {
    // An OnDestroy may make new objects, and they land in this scene: they are unloaded with
    // their hooks on the next pass, never freed behind the runtime's back with the scene.
    constexpr int kMaxPasses = 16;
    // Only roots are collected, as DestroyNow takes their children along. The refs are a copy
    // because destroying changes scene.objects(), and the pass limit ends a chain of hooks that
    // keep making objects.
    for (int pass = 0; pass < kMaxPasses && !scene.objects().empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* go : scene.objects())
            if (!go->transform_.parent()) roots.emplace_back(go);
        for (auto& ref : roots)
            if (GameObject* go = ref.get()) DestroyNow(*go);
    }
    if (!scene.objects().empty())
        Log::Error("scene unload: objects kept making new objects in OnDestroy; " +
                   std::to_string(scene.objects().size()) + " freed without their hooks");
}

void Runtime::MoveToScene(GameObject& go, Scene& target) {
    // Stops the recursion too: the children of an object already in the target are not visited.
    if (go.scene_ == &target) return;
    go.scene_->Remove(&go);
    target.Add(&go);
    for (Transform* child : go.transform_.children())
        MoveToScene(child->gameObject(), target);
}

int Runtime::objectCount() const {
    return static_cast<int>(activeScene_->objects().size() + persistentScene_->objects().size());
}

// --- scenes -----------------------------------------------------------------------------------

void Runtime::RegisterScene(int index, std::function<void()> builder) {
    scenes_.Register(index, std::move(builder));
}

void Runtime::LoadScene(int index) {
    scenes_.Request(index);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int index) {
    return scenes_.RequestAsync(index);
}

void Runtime::ProcessSceneLoad() {
    // A negative index means no load is due. Finish is told whether the scene existed.
    const int index = scenes_.Due();
    if (index < 0) return;
    scenes_.Finish(DoLoad(index));
}

// Loads inside the call instead of at the frame's end, so pointers to objects of the old active
// scene must not be used afterwards.
void Runtime::LoadSceneNow(int index) {
    DoLoad(index);
}

bool Runtime::DoLoad(int index) {
    // Looked up before anything is torn down, so an unknown index leaves the current scene as it
    // was.
    const std::function<void()>* builder = scenes_.Find(index);
    if (!builder) {
        Log::Error("scene " + std::to_string(index) + " does not exist");
        return false;
    }
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->BeforeSceneChange();
    UnloadScene(*activeScene_);
    activeScene_.reset();  // its systems (physics world, navigation mesh) go with it
    activeScene_ = std::make_unique<Scene>(index);
    ++sceneLoads_;
    // The builder runs inside a build, so the first Awake comes after every object of the scene
    // has been made.
    BeginBuild();
    (*builder)();
    EndBuild();
    Log::Info("scene " + std::to_string(index) + " loaded");
    return true;
}

// --- free functions ---------------------------------------------------------------------------

void Destroy(GameObject& object) {
    // Only queues the object; it lives on until ProcessDestroys later in the frame.
    Runtime::Get().QueueDestroy(object);
}
void Destroy(Component& component) {
    Runtime::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    // Moves the whole tree from its root, because unloading a scene destroys from the roots down
    // and would take a child along with its parent.
    Transform& root = object.transform().root();
    Runtime& rt = Runtime::Get();
    rt.MoveToScene(root.gameObject(), rt.persistentScene());
}

}  // namespace engine
