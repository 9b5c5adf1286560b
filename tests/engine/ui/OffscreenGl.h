#pragma once

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

// A GL 3.3 core context on SDL's offscreen driver (EGL, no window system), for pixel tests.
// ok() is false where the machine cannot give one; those tests skip (fail under CI).
class OffscreenGl {
public:
    OffscreenGl(int width, int height) : width_(width), height_(height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ =
            SDL_CreateWindow("ui", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        // Render into our own framebuffer so the size is exactly what we asked for.
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenGl() {
        if (context_) {
            glDeleteRenderbuffers(1, &color_);
            glDeleteFramebuffers(1, &fbo_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return ok_; }

    // RGBA rows, top row first.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> px(size_t(width_) * height_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<std::uint8_t> flipped(px.size());
        const size_t row = size_t(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&px[size_t(height_ - 1 - y) * row], row, &flipped[size_t(y) * row]);
        return flipped;
    }

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, color_ = 0;
    bool ok_ = false;
};
