#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/platform/ForegroundTracker.h"
#include "engine/render/DrawSurface.h"

namespace engine {

// The game's window and its GL context. Three modes:
//   Windowed   an SDL window (1280x720, resizable, F11 toggles fullscreen) with GL 3.3 core;
//   Offscreen  SDL's offscreen video driver (EGL, no window system): real GL, nothing shown,
//              so headless runs can render and take screenshots;
//   Null       no GL at all; the renderer draws nothing. Used when asked, or when an
//              off-screen context cannot be had (one warning line says why).
// A window that was asked for and cannot be had is not quietly swapped for an invisible one:
// the mode falls to Null and failure() says whether the display or GL was missing.
// As a System it pumps SDL events in BeginFrame: each goes to InputEvents::Handle; the window
// itself handles quit (asks the runtime to quit), resizes, F11 and focus loss (raises
// onFocusLost). Other keys are the app's to bind, through Input.
class Window : public System, public DrawSurface {
public:
    enum class Mode { Windowed, Offscreen, Null };
    struct Options {
        std::string title = "Zorbul Arena";
        int width = 1280;
        int height = 720;
        Mode mode = Mode::Windowed;  // the mode wanted; a lesser one is used if it fails
        bool fullscreen = false;
        // Below this a layout made for 1920x1080 gets too small to read; the window manager is
        // asked not to go smaller.
        int minWidth = 800;
        int minHeight = 450;
    };

    explicit Window(const Options& options);
    Window() : Window(Options{}) {}
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Why the mode asked for could not be had.
    enum class Failure { None, NoDisplay, NoGl };
    Mode mode() const { return mode_; }
    Failure failure() const { return failure_; }
    const std::string& failureDetail() const { return failureDetail_; }
    bool hasGl() const override { return mode_ != Mode::Null; }
    // Size of the drawable area in pixels.
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool onScreen() const override { return mode_ == Mode::Windowed; }
    bool focused() const { return focused_; }
    // How many times focus has gone; a reader that missed frames still sees a loss happened.
    int focusLosses() const { return focusLosses_; }
    // The refresh rate of the display the window is on, in Hz; 0 when it does not say.
    int refreshRate() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void SetTitle(const std::string& title);
    // The window manager's icon, from an RGBA PNG; false (and a warning) if it cannot be read.
    bool SetIcon(const std::string& pngFile);

    // Shows the frame drawn since the last call (no-op offscreen or null).
    void Present();

    // Focus lost (also raised when the window is minimised or hidden while it had focus).
    Event<> onFocusLost;
    Event<> onFocusGained;
    // Back from a real stay in the background (minimised, hidden, or out of focus a long
    // while; see ForegroundTracker), raised after onFocusGained. A quick alt-tab raises only that.
    Event<> onReturned;
    Event<int, int> onResized;        // new drawable width, height
    Event<bool> onFullscreenToggled;  // F11 or SetFullscreen changed it: the new state

    // The window of the running program, if one was made.
    static Window* current() { return current_; }

    void BeginFrame() override;

private:
    struct Impl;
    bool Open(Mode mode, const Options& options);
    void ApplyVSync();
    void RefreshSize();
    void LoseFocus();

    std::unique_ptr<Impl> impl_;
    Mode mode_ = Mode::Null;
    Failure failure_ = Failure::None;
    std::string failureDetail_;
    int width_ = 0, height_ = 0;
    bool focused_ = true;
    int focusLosses_ = 0;
    ForegroundTracker foreground_;
    bool fullscreen_ = false;
    int appliedVSync_ = -1;
    static inline Window* current_ = nullptr;
};

}  // namespace engine
