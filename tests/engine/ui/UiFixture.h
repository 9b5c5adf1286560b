/*
 * Shared ground for UI tests: it fixes the screen at 1920x1080, builds canvases, panels and
 * buttons, and sends taps to the UI system. Pointer state belongs to UiSystem rather than to the
 * fixture, so it is cancelled both before and after a test. A derived SetUp has to call this one
 * first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A runtime with a 1920x1080 window and helpers to build small UI trees.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UiSystem::SetScreenSize({1920.f, 1080.f});
        engine::UiSystem::CancelAllPointers();
    }
    void TearDown() override { engine::UiSystem::CancelAllPointers(); }

    engine::Canvas& MakeCanvas(int sortingOrder = 0, std::string name = "canvas") {
        auto& c = engine::GameObject::Create(std::move(name)).AddComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    static engine::Transform* T(engine::Component& c) { return &c.transform(); }

    // A full-canvas-centred panel of `size` at `pos` (reference pixels from the centre).
    engine::Image& MakePanel(engine::Transform* parent, std::string name, engine::Vec2 pos,
                             engine::Vec2 size) {
        auto& rt = engine::RectTransform::Create(std::move(name), parent);
        rt.Place({0.5f, 0.5f}, pos, size);
        return rt.gameObject().AddComponent<engine::Image>();
    }
    engine::Button& MakeButton(engine::Transform* parent, std::string name, engine::Vec2 pos,
                               engine::Vec2 size = {240.f, 100.f}) {
        engine::Image& img = MakePanel(parent, name, pos, size);
        auto& b = img.gameObject().AddComponent<engine::Button>();
        // The name is captured by value because it outlives this call, while `this` ties the
        // button to the fixture. Tapping "a" and then "b" leaves "a;b;" in clicks, which shows the
        // order as well as the count.
        b.onClick.Add([this, name] { clicks += name + ";"; });
        return b;
    }
    // Window pixel of a point given in reference pixels from the canvas centre (1920x1080).
    static engine::Vec2 W(engine::Vec2 fromCentre) {
        // Reference y grows upwards and window y downwards, hence the minus: {100, 50} becomes
        // {1060, 490}.
        return {960.f + fromCentre.x, 540.f - fromCentre.y};
    }
    bool Tap(engine::Vec2 window, int id = 0) {
        const bool took = engine::UiSystem::PointerDown(id, window);
        engine::UiSystem::PointerUp(id, window);
        return took;
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    std::string clicks;
};
