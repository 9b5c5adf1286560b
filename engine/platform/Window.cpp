/*
 * Opens an SDL window with a GL context, visible or hidden, and feeds its events to the rest of
 * the engine. The constructor makes one attempt through Open; if that fails the mode stays Null,
 * and the calls that need a window or context do nothing. After that BeginFrame drives everything:
 * it applies the vsync setting, then drains SDL's queue, updating size and focus state before
 * raising the matching event. Close is the single teardown path, shared by failed attempts and the
 * destructor.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/render/Gl.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Picture.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoInit = false;

    // Teardown runs in reverse order of creation: the context needs its window, and both need the
    // video subsystem. The fields are cleared afterwards so that a second call, such as the
    // destructor's after a failed Open, does nothing.
    void Close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context = nullptr;
        window = nullptr;
        videoInit = false;
    }
};

Window::Window(const Options& options) : impl_(std::make_unique<Impl>()) {
    fullscreen_ = options.fullscreen;
    // A size of zero or less falls back to 1280x720, so the stored size starts out positive.
    width_ = options.width > 0 ? options.width : 1280;
    height_ = options.height > 0 ? options.height : 720;
    if (options.mode == Mode::Windowed) {
        if (Open(Mode::Windowed, options))
            mode_ = Mode::Windowed;
        else
            failureDetail_ = SDL_GetError();
    } else if (options.mode == Mode::Offscreen) {
        if (Open(Mode::Offscreen, options))
            mode_ = Mode::Offscreen;
        else
            Log::Warning(std::string("window: no GL context (") + SDL_GetError() +
                         "); running without rendering");
    }
    // SDL_VIDEODRIVER=offscreen in the environment gives an invisible "window": say so.
    if (mode_ == Mode::Windowed && SDL_GetCurrentVideoDriver() &&
        std::string(SDL_GetCurrentVideoDriver()) == "offscreen")
        mode_ = Mode::Offscreen;
    // Set in Null mode too. With several windows the last one made is current, and the destructor
    // clears the pointer only if it still names that window.
    current_ = this;
    if (hasGl()) {
        // Replaces the requested size with real pixels: on a display scaled by 2, a 1280x720
        // window may have a 2560x1440 drawable.
        RefreshSize();
        // An off-screen window reports no size event, and the touch controls place themselves
        // by Input's idea of the screen: without this they sit outside the picture.
        int w = 0, h = 0;
        SDL_GetWindowSize(impl_->window, &w, &h);
        if (w > 0 && h > 0) Input::SetScreenSize(w, h);
        ApplyVSync();
        Log::Info(std::string("window: ") + (mode_ == Mode::Windowed ? "windowed" : "off-screen") +
                  ", GL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
}

Window::~Window() {
    impl_->Close();
    if (current_ == this) current_ = nullptr;
}

bool Window::Open(Mode mode, const Options& options) {
    impl_->Close();
    // The driver hint only counts when video starts, so a failed windowed attempt is shut down
    // before the off-screen one.
    // Override priority: a plain hint loses to the SDL_VIDEODRIVER variable.
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    // The override hint also outranks the environment, so a windowed attempt passes the variable's
    // own value back in.
    const char* driver = mode == Mode::Offscreen ? "offscreen" : (env ? env : "");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure_ = Failure::NoDisplay;
        return false;
    }
    impl_->videoInit = true;
    failure_ = Failure::None;
    // Without a display SDL settles for its off-screen driver: a window nobody can see. Only
    // SDL_VIDEODRIVER asks for that on purpose.
    const std::string chosen = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (mode == Mode::Windowed && !env && (chosen == "offscreen" || chosen == "dummy")) {
        // Close comes before SDL_SetError because the constructor reads SDL's last error after
        // Open returns, and the cleanup calls could replace it.
        impl_->Close();
        failure_ = Failure::NoDisplay;
        SDL_SetError("no window system answered");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser's WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL reads these attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own targets; the window's buffer only receives the result.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode == Mode::Windowed) {
        // With high-DPI allowed the drawable can hold more pixels than the window's nominal size,
        // which is why RefreshSize asks for the drawable size.
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        flags |= SDL_WINDOW_HIDDEN;
    }
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!impl_->window) {
        failure_ = Failure::NoGl;  // video is there, so what failed is the GL library
        // Copied before Close, whose SDL calls may overwrite the message. It goes back through
        // "%s" so that a percent sign in it is not read as a format.
        const std::string err = SDL_GetError();
        impl_->Close();
        SDL_SetError("%s", err.c_str());
        return false;
    }
    if (mode == Mode::Windowed && options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(impl_->window, options.minWidth, options.minHeight);
    impl_->context = SDL_GL_CreateContext(impl_->window);
#ifdef __EMSCRIPTEN__
    const bool oldGl = false;  // a context at all is WebGL2
#else
    // epoxy reports ten times the major version plus the minor, so 3.2 gives 32 and is refused
    // while 3.3 gives 33 and passes. It needs a current context, which SDL_GL_CreateContext has
    // just made.
    const bool oldGl = impl_->context && epoxy_gl_version() < 33;
#endif
    if (!impl_->context || oldGl) {
        failure_ = Failure::NoGl;
        const std::string err = impl_->context ? "GL older than 3.3" : SDL_GetError();
        impl_->Close();
        SDL_SetError("%s", err.c_str());
        return false;
    }
    return true;
}

// A zero size, as a minimised window may report, is ignored and the last one kept. Width and
// height therefore stay positive for code that divides by them or sizes render targets from them.
void Window::RefreshSize() {
    if (!impl_->window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

// Runs every frame, so a changed quality setting takes effect without a restart; the comparison
// keeps SDL from being called when nothing changed.
void Window::ApplyVSync() {
    const int want = QualitySettings::vSyncCount();
    if (want == appliedVSync_ || !impl_->context) return;
    appliedVSync_ = want;
    if (mode_ == Mode::Windowed) SDL_GL_SetSwapInterval(want);
}

// The result is also 0 without a visible window or when SDL cannot find the display.
int Window::refreshRate() const {
    if (mode_ != Mode::Windowed) return 0;
    SDL_DisplayMode display{};
    const int index = SDL_GetWindowDisplayIndex(impl_->window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &display) != 0) return 0;
    return display.refresh_rate;
}

// The wish is stored even without a visible window. The event is raised last and only on a real
// change, so listeners already see the new state.
void Window::SetFullscreen(bool on) {
    const bool changed = on != fullscreen_;
    fullscreen_ = on;
    if (mode_ == Mode::Windowed) {
        SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        RefreshSize();
    }
    if (changed) onFullscreenToggled.Raise(on);
}

void Window::SetTitle(const std::string& title) {
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Window::SetIcon(const std::string& pngFile) {
    if (!impl_->window) return false;
    const std::shared_ptr<Picture> picture = Picture::Load(pngFile);
    // The local shared pointer keeps the pixels alive until the surface that borrows them is
    // freed. Rows are four bytes per pixel, so a 64-pixel-wide icon has a pitch of 256.
    if (!picture || picture->pixels().empty()) return false;
    // SDL copies the pixels into its own icon, so the surface only borrows them.
    auto* pixels = const_cast<std::uint8_t*>(picture->pixels().data());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture->width(), picture->height(), 32,
                                           picture->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::LoseFocus() {
    // Minimising can send both a focus-lost and a minimised event; this check makes the pair count
    // and raise once.
    if (!focused_) return;
    Log::Info("window: focus lost");
    focused_ = false;
    ++focusLosses_;
    onFocusLost.Raise();
}

void Window::Present() {
    if (mode_ == Mode::Windowed) SDL_GL_SwapWindow(impl_->window);
}

void Window::BeginFrame() {
    if (!impl_->videoInit) return;
    ApplyVSync();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (Runtime* rt = Runtime::TryGet()) rt->RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        const int oldW = width_, oldH = height_;
                        RefreshSize();
                        if (width_ != oldW || height_ != oldH) onResized.Raise(width_, height_);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // SDL counts milliseconds and the tracker wants seconds: 1500 becomes 1.5.
                        foreground_.FocusLost(SDL_GetTicks64() / 1000.0);
                        LoseFocus();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // The tracker is told even if focus was already lost, since being hidden
                        // makes even a short stay count.
                        foreground_.Hidden(SDL_GetTicks64() / 1000.0);
                        LoseFocus();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!focused_) {
                            Log::Info("window: focus back");
                            focused_ = true;
                            onFocusGained.Raise();
                        }
                        if (foreground_.FocusGained(SDL_GetTicks64() / 1000.0)) onReturned.Raise();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding F11 must not flip the mode repeatedly. The break leaves only the switch,
                // so repeats still reach InputEvents::Handle below, as does F11 itself.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
                break;
            default:
                break;
        }
        InputEvents::Handle(e);
    }
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this when it is hidden or left: the animation frames stop then, so the loss of
// focus is told at once rather than at a next frame that may never come.
extern "C" EMSCRIPTEN_KEEPALIVE void za_page_hidden() {
    // The page may call this before a window exists or after it is gone; then there is nobody to
    // tell.
    if (engine::Window* window = engine::Window::current()) window->onFocusLost.Raise();
}
#endif
