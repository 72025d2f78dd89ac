/*
 * Looks for the mark an EWMH window manager leaves on the X11 root window. Where the question
 * cannot be put (no window, no window information from SDL, or another video driver) the answer is
 * yes.
 */
#include "platform/sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

bool takesFullScreenRequests(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return true;
    }
#ifdef SDL_VIDEO_DRIVER_X11
    if (info.subsystem == SDL_SYSWM_X11) {
        // An EWMH window manager names its check window on the root window;
        // the full-screen state is one of those hints.
        Display* display = info.info.x11.display;
        // The last argument forbids creating the atom: None means no client has interned the name,
        // so no manager can have set the property.
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           type == XA_WINDOW && count == 1;
        // Xlib can hand back a buffer even when the property fails the test, so it is freed before
        // either answer.
        if (data != nullptr) {
            XFree(data);
        }
        return named;
    }
#endif
    return true;
}

}  // namespace platform::sdl
