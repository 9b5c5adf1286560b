/*
 * Walks the canvas trees to draw them and to find what lies under a pointer, and routes presses to
 * controls. Drawing and hit testing resolve layout and canvas groups with the same helpers but go
 * in opposite orders, so what is drawn last is hit first. A press that lands on a control is kept
 * in `captures` under its pointer id, and later moves, releases and cancels go to that control
 * wherever the pointer is. Screen size, captures and the installed navigator are shared by the
 * whole process.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCached.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

Vec2 screen{1920.f, 1080.f};
UiNavigator* installedNavigator = nullptr;
std::map<int, Ref<Selectable>> captures;
constexpr int kBotPointer = -1000;

// The layout of one node while a tree is walked top-down. Objects without a RectTransform
// pass their parent's layout through to their children.
struct Node {
    glm::mat3 toCanvas{1.f};
    Rect rect;
};

// Starts from a copy of the parent's layout, so an object without a RectTransform hands it on
// unchanged.
Node Resolve(const GameObject& go, const Node& parent) {
    Node n = parent;
    if (auto* rt = go.GetComponent<RectTransform>())
        rt->Resolve(parent.toCanvas, parent.rect, n.toCanvas, n.rect);
    return n;
}

// Visits the live components of type T on an object without building a list: these walks run
// for every UI object every frame.
template <class T, class F>
void ForEach(const GameObject& go, F&& f) {
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
}

// Canvas-group state a subtree inherits.
struct GroupState {
    float alpha = 1.f;
    bool blocks = true;
};

// Alpha multiplies down the tree (0.5 inside 0.5 gives 0.25), and one group that does not block
// stops its whole subtree from blocking, unless a group further down ignores its parents and
// starts afresh.
GroupState ApplyGroups(const GameObject& go, GroupState s) {
    ForEach<CanvasGroup>(go, [&s](CanvasGroup& g) {
        if (!g.enabled()) return;
        if (g.ignoreParentGroups) s = GroupState{};
        s.alpha *= g.alpha;
        s.blocks = s.blocks && g.blocksRaycasts;
    });
    return s;
}

// A control's own graphic takes taps on at least its minimum touch square.
Rect TouchRect(const Graphic& g, Rect r) {
    // Grows the rectangle evenly about its centre up to the largest minimum. With a minimum of 44,
    // a 30 by 60 graphic gains 7 on the left and right and nothing above or below.
    float least = 0.f;
    ForEach<Selectable>(g.gameObject(), [&least](Selectable& s) {
        if (s.isActiveAndEnabled()) least = std::max(least, s.minTouchSize);
    });
    const Vec2 grow = glm::max(Vec2{least} - r.size(), Vec2{0.f}) * 0.5f;
    return Rect::FromMinMax(r.min() - grow, r.max() + grow);
}

// Depth first from the last child, with the object itself after its children, since children are
// drawn over it. Alpha is not looked at, so a faded-out group still takes taps.
Graphic* HitTree(const GameObject& go, const Node& parent, Vec2 canvasPoint, GroupState groups) {
    if (!go.activeInHierarchy() || go.isDestroying()) return nullptr;
    const Node n = Resolve(go, parent);
    groups = ApplyGroups(go, groups);
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = HitTree((*it)->gameObject(), n, canvasPoint, groups)) return hit;
    // Tested after the children, because a child group that ignores its parents may block even
    // where this one does not.
    if (!groups.blocks) return nullptr;
    const auto& components = go.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (!g) continue;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        // A layout scaled to nothing has no inverse, so no point can be mapped into it.
        if (std::abs(glm::determinant(n.toCanvas)) < 1e-12f) continue;
        const Vec2 local = Vec2(glm::inverse(n.toCanvas) * glm::vec3(canvasPoint, 1.f));
        if (TouchRect(*g, n.rect).Contains(local)) return g;
    }
    return nullptr;
}

// The control a hit graphic belongs to: the nearest enabled Selectable at or above it.
Selectable* OwnerControl(const Graphic& g) {
    for (const Transform* t = &g.gameObject().transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

// Maps p to k * p + c * (1 - k), which leaves c in place: with c at (100, 50) and k at 0.9, the
// centre goes to (90 + 10, 45 + 5).
glm::mat3 ScaleAbout(Vec2 c, float k) {
    glm::mat3 m(1.f);
    m[0] = glm::vec3(k, 0.f, 0.f);
    m[1] = glm::vec3(0.f, k, 0.f);
    m[2] = glm::vec3(c * (1.f - k), 1.f);
    return m;
}

// Draws the object's graphics, then its children over them. Tint, group alpha and the pressed
// scale carry on to the children, so a button's label shrinks and changes colour with it.
void DrawTree(const GameObject& go, const Node& parent, const glm::mat3& canvasToWindow,
              float canvasScale, GroupState groups, Vec4 tint, UiDrawList& list) {
    if (!go.activeInHierarchy() || go.isDestroying()) return;
    Node n = Resolve(go, parent);
    groups = ApplyGroups(go, groups);
    if (groups.alpha <= 0.f) return;  // a faded-out group draws nothing (it may still block)
    bool styled = false;              // the first live control on the object sets the look
    ForEach<Selectable>(go, [&](Selectable& s) {
        if (styled || !s.isActiveAndEnabled()) return;
        styled = true;
        tint *= s.CurrentTint();
        if (s.showsPressed()) n.toCanvas = n.toCanvas * ScaleAbout(n.rect.center(), s.pressedScale);
    });
    UiDrawContext ctx;
    ctx.rect = n.rect;
    ctx.toWindow = canvasToWindow * n.toCanvas;
    ctx.pixelScale = canvasScale;
    ctx.alpha = groups.alpha;
    ctx.tint = tint;
    const UiCached* mark = go.GetComponent<UiCached>();
    const bool cached = mark && mark->enabled() && list.BeginCached(mark, mark->holdsBehind);
    ForEach<Graphic>(go, [&](Graphic& g) {
        if (!g.isActiveAndEnabled()) return;
        const size_t before = list.vertices.size();
        g.Populate(list, ctx);
        if (list.vertices.size() != before) list.drawn.push_back(&g);
    });
    for (Transform* child : go.transform().children())
        DrawTree(child->gameObject(), n, canvasToWindow, canvasScale, groups, tint, list);
    // Closed after the children, so that the mark spans the whole subtree, and only if BeginCached
    // accepted it.
    if (cached) list.EndCached();
}

}  // namespace

UiSystem::UiSystem() {
    installedNavigator = &navigator_;
}

// The pointer leads into this object. It is cleared only if it is still ours, as a system made
// later may have replaced it.
UiSystem::~UiSystem() {
    if (installedNavigator == &navigator_) installedNavigator = nullptr;
}

UiNavigator* UiSystem::navigator() {
    return installedNavigator;
}

void UiSystem::BeginFrame() {
    navigator_.Frame(Time::unscaledDeltaTime());
}

UiSystem& UiSystem::Install(Runtime& runtime) {
    if (auto* s = runtime.FindSystem<UiSystem>()) return *s;
    return runtime.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::SetScreenSize(Vec2 size) {
    // A size below one pixel is ignored and the last good one kept, so that layout never works
    // with an empty screen.
    if (size.x >= 1.f && size.y >= 1.f) screen = size;
}

Vec2 UiSystem::screenSize() {
    return screen;
}

Graphic* UiSystem::Raycast(Vec2 windowPos) {
    const auto canvases = Canvas::Sorted();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& c = **it;
        const glm::mat3 toCanvas = glm::inverse(RectTransform::CanvasToWindow(c.scaleFactor()));
        const Vec2 p = Vec2(toCanvas * glm::vec3(windowPos, 1.f));
        if (Graphic* hit = HitTree(c.gameObject(), Node{}, p, GroupState{})) return hit;
    }
    return nullptr;
}

Selectable* UiSystem::ControlAt(Vec2 windowPos) {
    Graphic* g = Raycast(windowPos);
    Selectable* s = g ? OwnerControl(*g) : nullptr;
    return s && s->IsInteractable() ? s : nullptr;
}

// Returns true when a graphic took the press, even one with no usable control, so a plain panel
// still stops it. The focused text field is closed before the miss is returned, so a press outside
// the UI ends typing too.
bool UiSystem::PointerDown(int id, Vec2 windowPos) {
    Graphic* g = Raycast(windowPos);
    Selectable* s = g ? OwnerControl(*g) : nullptr;
    if (s && !s->IsInteractable()) s = nullptr;
    if (InputField* f = InputField::focused(); f && f != s && !(s && s->keepsTextFocus))
        f->DeactivateInputField();
    if (!g) return false;
    PointerCancel(id);  // a pointer id that went down twice without an up starts afresh
    if (s) {
        captures[id] = s;
        s->OnPointerDown(windowPos);
    }
    return true;
}

void UiSystem::PointerMove(int id, Vec2 windowPos) {
    auto it = captures.find(id);
    if (it == captures.end()) return;
    // The control may have been destroyed while held; its capture is then dropped.
    if (Selectable* s = it->second.get())
        s->OnDrag(windowPos);
    else
        captures.erase(it);
}

void UiSystem::PointerUp(int id, Vec2 windowPos) {
    auto it = captures.find(id);
    if (it == captures.end()) return;
    // The capture is removed before the control is told, because its handler may cancel pointers
    // or press again and so change the map.
    Ref<Selectable> ref = it->second;
    captures.erase(it);
    // The release counts as on the control only if that control is still the one on top there.
    if (Selectable* s = ref.get()) s->OnPointerUp(windowPos, ControlAt(windowPos) == s);
}

void UiSystem::PointerCancel(int id) {
    auto it = captures.find(id);
    if (it == captures.end()) return;
    Ref<Selectable> ref = it->second;
    captures.erase(it);
    if (Selectable* s = ref.get()) s->OnPointerCancel();
}

void UiSystem::CancelAllPointers() {
    // Starts from the front each time, since every cancel removes an entry and a handler may
    // remove more.
    while (!captures.empty())
        PointerCancel(captures.begin()->first);
}

// Presses through the ordinary raycast at the button's centre, so a covered button reports false.
// The temporary handler refers to a local variable and must be removed before returning.
bool UiSystem::Click(Button& button) {
    if (!button.isActiveAndEnabled()) return false;
    auto* rt = button.GetComponent<RectTransform>();
    if (!rt) return false;
    const Vec2 centre = rt->LocalToWindow(rt->rect().center());
    bool clicked = false;
    const auto handler = button.onClick.Add([&clicked] { clicked = true; });
    if (PointerDown(kBotPointer, centre)) PointerUp(kBotPointer, centre);
    PointerCancel(kBotPointer);
    button.onClick.Remove(handler);
    return clicked;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    list.Clear();
    for (Canvas* c : Canvas::Sorted()) {
        const float s = c->scaleFactor();
        DrawTree(c->gameObject(), Node{}, RectTransform::CanvasToWindow(s), s, GroupState{},
                 Vec4{1.f}, list);
    }
    // Added after all canvases, so the focus frame lies on top.
    if (installedNavigator) installedNavigator->Draw(list);
}

void UiSystem::BeforeSceneChange() {
    CancelAllPointers();
}

void UiSystem::OnShutdown() {
    CancelAllPointers();
}

}  // namespace engine
