#pragma once

// The GL entry points the engine draws with: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL2) in the browser. Engine code includes this, never a GL header itself.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Buffer uploads go through these: WebGL2 takes a length of zero as "everything from here to
// the end of memory", so an empty upload sends no pointer at all.
inline void BufferData(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage) {
    glBufferData(target, bytes, bytes > 0 ? data : nullptr, usage);
}
inline void BufferSubData(GLenum target, GLintptr offset, GLsizeiptr bytes, const void* data) {
    if (bytes > 0) glBufferSubData(target, offset, bytes, data);
}

}  // namespace engine
