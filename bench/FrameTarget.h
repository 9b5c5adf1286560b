#pragma once

#include <epoxy/gl.h>

// The 1280x720 RGBA8 texture an off-screen frame ends in, bound for drawing with the viewport
// over it: what the floor and the UI benchmarks draw into, so their figures compare. Needs a
// current GL context for its whole life.
class FrameTarget {
public:
    static constexpr int kWidth = 1280, kHeight = 720;

    FrameTarget() {
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~FrameTarget() {
        glDeleteTextures(1, &color_);
        glDeleteFramebuffers(1, &fbo_);
    }
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

private:
    GLuint fbo_ = 0, color_ = 0;
};
