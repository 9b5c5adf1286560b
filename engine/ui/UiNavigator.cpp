#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A held direction moves once, then again after a beat, then steadily.
constexpr float kFirstRepeat = 0.45f;
constexpr float kRepeat = 0.16f;
// How far the left stick must lean to count as a direction.
constexpr float kStickLean = 0.6f;

Vec2 DirectionVector(UiNavigator::Direction d) {
    switch (d) {
        case UiNavigator::Direction::Left:
            return {-1.f, 0.f};
        case UiNavigator::Direction::Right:
            return {1.f, 0.f};
        case UiNavigator::Direction::Up:
            return {0.f, -1.f};  // window pixels: y grows downwards
        case UiNavigator::Direction::Down:
            return {0.f, 1.f};
        case UiNavigator::Direction::None:
            break;
    }
    return {0.f, 0.f};
}

bool Down(Key a, Key b = Key::None, Key c = Key::None) {
    return Input::GetKeyDown(a) || (b != Key::None && Input::GetKeyDown(b)) ||
           (c != Key::None && Input::GetKeyDown(c));
}

}  // namespace

Selectable* UiNavigator::focused() const {
    return focus_.get();
}

void UiNavigator::Reset() {
    focus_.reset();
    history_.clear();
    visible_ = false;
    held_ = Direction::None;
}

Rect UiNavigator::WindowRect(const Selectable& control) {
    auto* rt = control.gameObject().GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->rect();
    Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (Vec2 corner : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
        const Vec2 p = rt->LocalToWindow(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

bool UiNavigator::Reachable(const Selectable& control) const {
    if (!control.isActiveAndEnabled() || !control.navigable || !control.IsInteractable())
        return false;
    const Rect r = WindowRect(control);
    if (r.width <= 0.f || r.height <= 0.f) return false;
    return UiSystem::ControlAt(r.center()) == &control;
}

std::vector<Selectable*> UiNavigator::Candidates() {
    UiNavigator probe;
    std::vector<Selectable*> out;
    Runtime* rt = Runtime::TryGet();
    if (!rt) return out;
    for (Selectable* s : rt->FindObjectsOfType<Selectable>())
        if (probe.Reachable(*s)) out.push_back(s);
    // Reading order: rows from the top (a row is as tall as a small button), then left to right.
    constexpr float kRow = 60.f;
    std::stable_sort(out.begin(), out.end(), [](Selectable* a, Selectable* b) {
        const Vec2 ca = WindowRect(*a).center(), cb = WindowRect(*b).center();
        const float ra = std::floor(ca.y / kRow), rb = std::floor(cb.y / kRow);
        return ra != rb ? ra < rb : ca.x < cb.x;
    });
    return out;
}

Selectable* UiNavigator::Nearest(const Selectable& from, Direction direction,
                                 const std::vector<Selectable*>& candidates) {
    const Vec2 dir = DirectionVector(direction);
    const Rect origin = WindowRect(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == &from) continue;
        const Rect r = WindowRect(*s);
        const Vec2 d = r.center() - origin.center();
        const float ahead = glm::dot(d, dir);
        if (ahead <= 1.f) continue;
        // A control in line (the two overlap across the way of travel) beats any off to the
        // side, however near: Right from a row's first button goes along the row, never down to
        // the next row's. Among those off to the side, sideways distance counts double.
        const bool horizontal = dir.x != 0.f;
        const float overlapLo = horizontal ? std::max(origin.y, r.y) : std::max(origin.x, r.x);
        const float overlapHi = horizontal ? std::min(origin.y + origin.height, r.y + r.height)
                                           : std::min(origin.x + origin.width, r.x + r.width);
        const bool inLine = overlapHi > overlapLo;
        const float side = inLine ? 0.f : std::abs(horizontal ? d.y : d.x);
        constexpr float kOffLine = 1e6f;  // more than any distance on a screen
        const float score = (inLine ? 0.f : kOffLine) + ahead + 2.f * side;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* UiNavigator::DefaultOf(const std::vector<Selectable*>& candidates) const {
    // The one it came from, if that is back on top.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (Selectable* s = it->get();
            s && std::find(candidates.begin(), candidates.end(), s) != candidates.end())
            return s;
    Selectable* best = nullptr;
    float bestArea = -1.f;
    for (Selectable* s : candidates) {
        if (s->defaultFocus) return s;
        const Rect r = WindowRect(*s);
        if (r.width * r.height > bestArea) {
            bestArea = r.width * r.height;
            best = s;
        }
    }
    return best;
}

void UiNavigator::Focus(Selectable& control) {
    MoveTo(&control);
    visible_ = true;
}

void UiNavigator::MoveTo(Selectable* control) {
    Selectable* old = focus_.get();
    if (old == control) return;
    // Leaving a text field by the keys ends its edit, as a tap elsewhere does.
    if (auto* field = dynamic_cast<InputField*>(old); field && field->isFocused())
        field->DeactivateInputField();
    if (old) {
        std::erase_if(history_, [old](const Ref<Selectable>& r) { return r.get() == old; });
        history_.emplace_back(old);
        if (history_.size() > 16) history_.erase(history_.begin());
    }
    focus_ = control;
}

void UiNavigator::Activate(Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->Press();
    } else if (auto* field = dynamic_cast<InputField*>(&control)) {
        field->ActivateInputField();
    }
}

bool UiNavigator::PressRole(int role, const std::vector<Selectable*>& candidates) {
    // Every candidate is on top where it stands, so any with the role is the screen's own.
    for (Selectable* s : candidates)
        if (static_cast<int>(s->navRole) == role)
            if (auto* button = dynamic_cast<Button*>(s)) return button->Press();
    return false;
}

UiNavigator::Direction UiNavigator::HeldDirection() const {
    const float x = Input::gamepadAxis(GamepadAxis::LeftX);
    const float y = Input::gamepadAxis(GamepadAxis::LeftY);
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::GamepadDpadLeft) || x < -kStickLean)
        return Direction::Left;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::GamepadDpadRight) || x > kStickLean)
        return Direction::Right;
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::GamepadDpadUp) || y > kStickLean)
        return Direction::Up;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::GamepadDpadDown) || y < -kStickLean)
        return Direction::Down;
    return Direction::None;
}

void UiNavigator::Frame(float realDelta) {
    if (capture_) {
        for (int k = int(Key::A); k < int(Key::GamepadA); ++k)
            if (Input::GetKeyDown(Key(k))) {
                Input::ConsumeKeyDown(Key(k));
                auto take = std::move(capture_);
                capture_ = nullptr;
                take(Key(k));
                return;
            }
        return;
    }
    if (OnScreenKeyboard::takesKeys()) {  // it walks its own keys, and typing stays in its field
        visible_ = false;
        return;
    }
    // A scene just built has not started (its Start hooks run after this): its buttons take
    // keys from the next frame, as they could take no sooner a tap a player could aim.
    if (Runtime* rt = Runtime::TryGet(); rt && rt->sceneLoadCount() != sceneLoads_) {
        sceneLoads_ = rt->sceneLoadCount();
        return;
    }
    // The mouse or a finger takes over: the focus frame goes until a key brings it back.
    if (glm::length(Input::mouseDelta()) > 0.f || Input::GetMouseButtonDown(0) ||
        Input::touchCount() > 0)
        visible_ = false;

    // A text field that took the keyboard (a tap, or a box opening for typing) has the focus.
    if (InputField* field = InputField::focused(); field && field != focus_.get()) MoveTo(field);

    // A tap of a key may go down and up within one frame: what went down counts first.
    Direction step = Down(Key::Left, Key::GamepadDpadLeft)     ? Direction::Left
                     : Down(Key::Right, Key::GamepadDpadRight) ? Direction::Right
                     : Down(Key::Up, Key::GamepadDpadUp)       ? Direction::Up
                     : Down(Key::Down, Key::GamepadDpadDown)   ? Direction::Down
                                                               : Direction::None;
    const Direction held = HeldDirection();
    if (held != held_) {
        held_ = held;
        if (step == Direction::None) step = held;  // the stick has no key going down
        repeatIn_ = kFirstRepeat;
    } else if (held != Direction::None && step == Direction::None) {
        repeatIn_ -= realDelta;
        if (repeatIn_ <= 0.f) {
            step = held;
            repeatIn_ = kRepeat;
        }
    }
    const bool tab = Input::GetKeyDown(Key::Tab);
    const bool press = Down(Key::Return, Key::Space, Key::GamepadA);
    // Space alone is also a screen's own key (the wheel spins on it): it shows no focus.
    const bool reveal = step != Direction::None || tab || Down(Key::Return, Key::GamepadA);
    const bool previous = Down(Key::GamepadLeftShoulder, Key::PageUp);
    const bool next = Down(Key::GamepadRightShoulder, Key::PageDown);
    const bool back = Input::GetButtonDown("Cancel");
    Selectable* current = focus_.get();
    const bool lost = visible_ && (!current || !Reachable(*current));
    if (step == Direction::None && !tab && !press && !previous && !next && !back && !lost) return;

    const std::vector<Selectable*> candidates = Candidates();
    if (back && PressRole(static_cast<int>(Selectable::NavRole::Back), candidates)) {
        // Answered: the screens' own back handling must not take the same press again.
        for (Key k : {Key::Escape, Key::GamepadB, Key::GamepadBack, Key::GamepadStart})
            Input::ConsumeKeyDown(k);
        return;
    }
    if (previous && PressRole(static_cast<int>(Selectable::NavRole::PagePrevious), candidates))
        return;
    if (next && PressRole(static_cast<int>(Selectable::NavRole::PageNext), candidates)) return;
    if (candidates.empty()) {  // nothing to choose: the keys are the game's
        MoveTo(nullptr);
        return;
    }

    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        current = DefaultOf(candidates);
        MoveTo(current);
        // The first key shows where the focus is; the next one acts on it.
        if (!visible_) {
            visible_ = reveal;
            return;
        }
        if (lost) return;
    }
    if (!visible_) {
        visible_ = reveal;
        return;
    }

    if (press) {
        Activate(*current);
        return;
    }
    if (tab) {
        const bool backwards = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
        auto it = std::find(candidates.begin(), candidates.end(), current);
        const auto n = static_cast<long>(candidates.size());
        long i = it - candidates.begin();
        i = ((i + (backwards ? -1 : 1)) % n + n) % n;
        MoveTo(candidates[static_cast<size_t>(i)]);
        return;
    }
    if (step != Direction::None) {
        // A focused slider takes left and right as its own.
        if (auto* slider = dynamic_cast<Slider*>(current);
            slider && (step == Direction::Left || step == Direction::Right)) {
            const float span = slider->maxValue - slider->minValue;
            const float by = slider->wholeNumbers ? 1.f : span * 0.1f;
            slider->SetValue(slider->value() + (step == Direction::Left ? -by : by));
            return;
        }
        if (Selectable* to = Nearest(*current, step, candidates)) MoveTo(to);
    }
}

void UiNavigator::Draw(UiDrawList& list) const {
    const Selectable* s = focus_.get();
    if (!visible_ || !s || !Reachable(*s)) return;
    const Rect r = WindowRect(*s);
    const float unit = std::max(1.f, UiSystem::screenSize().y / 1080.f);
    // A bright frame with a dark edge reads on light and dark buttons alike.
    const auto frame = [&](float gap, float width, Vec4 colour) {
        const Vec2 lo = r.min() - Vec2{gap + width}, hi = r.max() + Vec2{gap + width};
        const Vec2 ilo = r.min() - Vec2{gap}, ihi = r.max() + Vec2{gap};
        const auto quad = [&](Vec2 a, Vec2 b) {
            UiDrawList::Vertex v{};
            v.color = colour;
            v.mode = float(UiDrawList::kSolid);
            UiDrawList::Vertex c[4] = {v, v, v, v};
            c[0].position = a;
            c[1].position = {b.x, a.y};
            c[2].position = b;
            c[3].position = {a.x, b.y};
            list.AddQuad(c[0], c[1], c[2], c[3], nullptr);
        };
        quad(lo, {hi.x, ilo.y});
        quad({lo.x, ihi.y}, hi);
        quad({lo.x, ilo.y}, {ilo.x, ihi.y});
        quad({ihi.x, ilo.y}, {hi.x, ihi.y});
    };
    frame(4.f * unit, 9.f * unit, {0.05f, 0.05f, 0.1f, 0.85f});
    frame(6.f * unit, 5.f * unit, {1.f, 0.86f, 0.2f, 1.f});
}

}  // namespace engine
