/*
 * Puts arrows on an ellipse round the screen's middle, toward opponents out of view. Each frame
 * LateUpdate gathers the active controls' rectangles, then takes each eligible enemy through Place
 * for a spot, Clear to move it off the controls and Warn for its colour and size. Arrows are dealt
 * out in the order enemies are found, so one arrow may serve different fighters from frame to
 * frame.
 */
#include "battle/OffscreenArrows.h"

#include <cmath>

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

bool OffscreenArrows::Place(engine::Vec3 vp, engine::Vec2 inset, engine::Vec2& onEllipse,
                            float& degrees) {
    const bool inFront = vp.z > 0.f;
    if (inFront && vp.x >= 0.f && vp.x <= 1.f && vp.y >= 0.f && vp.y <= 1.f) return false;
    engine::Vec2 d(vp.x - 0.5f, vp.y - 0.5f);
    if (!inFront) d = -d;  // behind the camera the projection is mirrored
    if (glm::length(d) < 1e-5f) d = engine::Vec2(0.f, -1.f);  // right behind: point down
    // Scale the direction onto the ellipse x^2/a^2 + y^2/b^2 = 1 (a, b in halves of the screen).
    const float a = inset.x * 0.5f, b = inset.y * 0.5f;
    // Dividing by the direction's length as measured on the ellipse lands it exactly on the curve,
    // so neither inset may be zero. With inset.x 0.88 and vp (1.5, 0.5) in front, d is (1, 0), k
    // is 0.44 and onEllipse is (0.88, 0).
    const float k = 1.f / std::sqrt((d.x * d.x) / (a * a) + (d.y * d.y) / (b * b));
    onEllipse = d * k * 2.f;  // back to halves of the screen
    degrees = glm::degrees(std::atan2(d.y, d.x));
    return true;
}

namespace {

bool Meets(engine::Vec2 p, float radius, const std::vector<engine::Rect>& avoid) {
    for (const engine::Rect& r : avoid) {
        // Clamping gives the rectangle's point closest to p, or p itself when it lies inside,
        // where the distance is 0.
        const engine::Vec2 nearest = glm::clamp(p, r.min(), r.max());
        if (glm::distance(p, nearest) < radius) return true;
    }
    return false;
}

}  // namespace

engine::Vec2 OffscreenArrows::Clear(engine::Vec2 at, engine::Vec2 axes, float radius,
                                    const std::vector<engine::Rect>& avoid) {
    // The axis test also guards the divisions below.
    if (!Meets(at, radius, avoid) || axes.x <= 0.f || axes.y <= 0.f) return at;
    // Walk the ellipse out from the arrow's place both ways, a degree at a time.
    const float start = std::atan2(at.y / axes.y, at.x / axes.x);
    // 180 steps on both sides cover the whole ellipse, and the first clear hit is the fewest steps
    // away.
    for (int step = 1; step <= 180; ++step)
        for (int side : {1, -1}) {
            const float t = start + glm::radians(static_cast<float>(side * step));
            const engine::Vec2 p(axes.x * std::cos(t), axes.y * std::sin(t));
            if (!Meets(p, radius, avoid)) return p;
        }
    return at;
}

void OffscreenArrows::Warn(size_t index, engine::RectTransform& arrow, bool warning) {
    auto* image = arrow.gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // A negative alpha marks a colour not yet recorded.
    if (colours_.size() < Arrows.size()) colours_.resize(Arrows.size(), engine::Vec4(-1.f));
    // Must come before the write below, or the warning colour could be stored as the arrow's own.
    if (colours_[index].a < 0.f) colours_[index] = image->color;
    image->color = warning ? warningColour : colours_[index];
    // Reset on calm frames too, since the arrow may have been enlarged earlier.
    const float scale = warning ? warningScale : 1.f;
    arrow.transform().SetLocalScale(engine::Vec3(scale, scale, 1.f));
}

void OffscreenArrows::LateUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    engine::Camera* cam = engine::Camera::main();
    size_t used = 0;
    // If this fails, used stays 0 and the last loop hides all the arrows.
    if (gm && cam && Layer && gm->_isGameRunning && gm->ActivePlayer) {
        const engine::Vec2 screen = engine::UiSystem::screenSize();
        const float aspect = screen.y > 0.f ? screen.x / screen.y : 16.f / 9.f;
        const engine::Vec2 half = Layer->rect().size() * 0.5f;
        // The controls in the arrows' own space: reference pixels from the layer's middle.
        avoid_.clear();
        const engine::Vec2 middle = Layer->canvasRect().center();
        for (const auto& control : KeepClear)
            if (control && control->gameObject().activeInHierarchy()) {
                engine::Rect r = control->canvasRect();
                r.x -= middle.x;
                r.y -= middle.y;
                avoid_.push_back(r);
            }
        for (const Enemy* e : engine::Runtime::Get().FindObjectsOfType<Enemy>()) {
            if (used >= Arrows.size()) break;
            if (!e->alive || e->Team == gm->PlayerTeam || e->hidden()) continue;
            const engine::Vec3 at = e->transform().position() + engine::Vec3(0.f, 1.f, 0.f);
            engine::Vec2 where;
            float degrees = 0.f;
            if (!Place(cam->WorldToViewportPoint(at, aspect), inset, where, degrees)) continue;
            engine::RectTransform* arrow = Arrows[used++].get();
            if (!arrow) continue;
            // Halves of the screen times half the layer's size give reference pixels: 0.88 on a
            // layer 1920 wide is 844.8 from the middle.
            arrow->anchoredPosition = Clear(where * half, inset * half, clearance, avoid_);
            arrow->transform().SetLocalEulerAngles(engine::Vec3(0.f, 0.f, degrees));
            Warn(used - 1, *arrow, e->windingUp());
            if (used <= Marks.size() && Marks[used - 1]) {
                // The side's value is the index, so TeamMarks needs an entry for each teamtype.
                const TeamMark& mark = TeamMarks[static_cast<size_t>(e->Team)];
                Marks[used - 1]->shape = mark.shape;
                Marks[used - 1]->color = mark.colour;
            }
            arrow->gameObject().SetActive(true);
        }
    }
    for (size_t i = used; i < Arrows.size(); ++i)
        if (Arrows[i]) Arrows[i]->gameObject().SetActive(false);
}
