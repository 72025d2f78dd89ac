#pragma once

struct SDL_Window;

namespace platform::sdl {

// Whether something on the window's desktop carries out a full-screen
// request. SDL asks the window manager for full screen and then takes the
// screen's size as the window's; on a bare X server nobody answers, the
// window keeps its size and SDL draws a larger picture into it, cut off.
// Xlib stays inside this file: its macros clash with ordinary names.
bool takesFullScreenRequests(SDL_Window* window);

}  // namespace platform::sdl
