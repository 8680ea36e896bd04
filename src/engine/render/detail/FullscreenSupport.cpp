/*
 * Decides whether a window may go fullscreen by looking, under X11, for a running window manager.
 */
#include "engine/render/detail/FullscreenSupport.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::detail {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager that follows the desktop conventions names its check window on the root window.
bool HasWindowManager(Display* display) {
    // True asks for an existing atom only: if no client has made it, no window manager has
    // announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    // A missing property also returns Success, but with type None, so type and count must be
    // checked too.
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}
#endif

} // namespace

bool CanGoFullscreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        // Without window details the answer stays yes.
        return true;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        return HasWindowManager(info.info.x11.display);
    }
#endif
    return true;
}

} // namespace engine::detail
