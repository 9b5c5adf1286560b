#pragma once

namespace engine {

// What the renderer draws into, as the platform's window offers it: the drawable area's size in
// pixels, whether there is GL at all, and whether a frame goes straight into a shown window's
// back buffer (off-screen, the renderer keeps a target of its own to read it back from).
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual bool hasGl() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool onScreen() const = 0;

protected:
    DrawSurface() = default;
    DrawSurface(const DrawSurface&) = default;
    DrawSurface& operator=(const DrawSurface&) = default;
};

}  // namespace engine
