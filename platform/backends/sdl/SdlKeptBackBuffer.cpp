#include "platform/backends/sdl/SdlKeptBackBuffer.h"

#include <SDL_syswm.h>

#include <cstring>

#if SALON_HAS_EGL
// Without it the EGL headers bring more of Xlib into this file.
#define EGL_NO_X11
#include <EGL/egl.h>
#endif

namespace salon::sdl {

namespace {

// Whether an EGL context is current: SDL then looks GL functions up through EGL, which may hand
// out a stub for any name, so GLX's must not be asked for.
[[maybe_unused]] bool EglCurrent() {
#if SALON_HAS_EGL
    return eglGetCurrentContext() != EGL_NO_CONTEXT;
#else
    return false;
#endif
}

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)

using CopySubBuffer = void (*)(Display*, Window, int, int, int, int);
using QueryExtensions = const char* (*)(Display*, int);

namespace {

// Whether `word` is a whole word of the space-separated `list`.
bool HasWord(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = list; at && (at = std::strstr(at, word)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace

bool FrontCopy::Open(SDL_Window* window) {
    _copy = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) || !SDL_GL_GetCurrentContext() ||
        EglCurrent())
        return false;
    Display* display = info.info.x11.display;
    auto query =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!query || !HasWord(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        return false;
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    if (!copy) return false;
    _display = display;
    _drawable = info.info.x11.window;
    _copy = reinterpret_cast<void (*)()>(copy);
    return true;
}

void FrontCopy::Copy(int x, int y, int width, int height, int windowHeight) const {
    if (!_copy || width <= 0 || height <= 0) return;
    // GLX counts rows from the bottom; the copy flushes what GL has queued itself.
    reinterpret_cast<CopySubBuffer>(_copy)(static_cast<Display*>(_display), _drawable, x,
                                           windowHeight - y - height, width, height);
}

#else

bool FrontCopy::Open(SDL_Window*) {
    return false;
}

void FrontCopy::Copy(int, int, int, int, int) const {}

#endif

bool SwapKeepsBackBuffer() {
#if SALON_HAS_EGL
    if (!EglCurrent()) return false;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    EGLint configId = 0, found = 0, surfaceType = 0;
    EGLConfig config = nullptr;
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId)) return false;
    const EGLint query[] = {EGL_CONFIG_ID, configId, EGL_NONE};
    if (!eglChooseConfig(display, query, &config, 1, &found) || found != 1 ||
        !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceType))
        return false;
    // A surface whose config cannot make windows is a pbuffer or a pixmap: a swap does nothing.
    if (!(surfaceType & EGL_WINDOW_BIT)) return true;
    if (!(surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT)) return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
           behaviour == EGL_BUFFER_PRESERVED;
#else
    return false;
#endif
}

}  // namespace salon::sdl
