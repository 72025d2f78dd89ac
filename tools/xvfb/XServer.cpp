/*
 * Runs an Xvfb child process for a test and questions its windows through Xlib. The constructor
 * forks the server, waits for its display number on a pipe, connects, and points the environment
 * at that display, so SDL has to start its video after this. The window methods pass the
 * connection to Xlib unchecked and therefore need running() to be true. Those that expect a window
 * to be missing or in transition work under an ErrorTrap and turn an X error into an empty, zero
 * or false result.
 */
#include "tools/xvfb/XServer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace morva::xvfb {

namespace {

Display* dpy(void* d) { return static_cast<Display*>(d); }

// While one lives, an X error of this connection is kept instead of ending
// the program (Xlib's own handler exits): a window being mapped, resized or
// switched to full screen refuses a read of its pixels for a moment
// (BadMatch), and one the game has just closed is gone (BadWindow).
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display)
    {
        // Errors from requests sent earlier are delivered to the old handler first, so they are
        // not blamed on this trap.
        XSync(display_, False);
        error_ = Success;
        previous_ = XSetErrorHandler(keep);
    }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request made under the trap failed.
    bool failed()
    {
        // Xlib buffers requests and errors come back asynchronously; the round trip brings in the
        // errors of everything sent so far. Call it before the trap ends, since a later error goes
        // to the restored handler.
        XSync(display_, False);
        return error_ != Success;
    }

private:
    static int keep(Display*, XErrorEvent* error)
    {
        error_ = error->error_code;
        return 0;
    }

    // Static because Xlib takes a plain function as handler, with no object to pass along. All
    // traps share it, so a nested trap would reset what the outer one had recorded.
    static inline int error_ = Success;
    Display* display_;
    XErrorHandler previous_ = nullptr;
};

// With 50 ms between tries, 20 attempts make 19 pauses, so a capture gives up after about a
// second.
constexpr int kCaptureAttempts = 20;
constexpr auto kCaptureRetryDelay = std::chrono::milliseconds(50);

XImage* readImage(Display* display, unsigned long window, int width, int height)
{
    ErrorTrap trap(display);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (trap.failed() && image != nullptr) {
        XDestroyImage(image);
        image = nullptr;
    }
    return image;
}

}  // namespace

std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than 255 characters arrives in several pieces, which the appending joins
        // again. Newlines are kept, so a one-line answer ends in one.
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

unsigned long x11WindowOf(void* sdlWindow)
{
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills the struct, so it must be set before
    // the call. The x11 member read below is meaningful only while SDL runs its X11 driver.
    SDL_VERSION(&info.version);
    if (sdlWindow == nullptr || SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE) {
        return 0;
    }
    return info.info.x11.window;
}

XServer::XServer(const std::string& screen, const std::string& fontPath)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The display goes with the test, even when the test dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        // The descriptor stays open across execvp, and Xvfb is told its number as text. The string
        // must outlive the argument list, which keeps only its pointer.
        const std::string fd = std::to_string(fds[1]);
        std::vector<const char*> arguments{"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                                           "-nolisten", "tcp", "-noreset"};
        if (!fontPath.empty()) {
            arguments.push_back("-fp");
            arguments.push_back(fontPath.c_str());
        }
        arguments.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(arguments.data()));
        // Reached only if execvp fails; _exit skips the exit handlers and buffered output
        // inherited from the parent.
        _exit(127);
    }
    // Once the parent's write end is closed, an Xvfb that dies early ends the pipe: read returns 0
    // and the loop stops instead of waiting out the ten seconds.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    // Xvfb writes the display number it took once it is ready.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1) {
                break;
            }
            if (c == '\n') {
                break;
            }
            number.push_back(c);
        }
    }
    close(fds[0]);
    if (number.empty()) {
        return;
    }
    // If Xvfb writes "99" and a newline, the name becomes ":99".
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ != nullptr) {
        setenv("DISPLAY", name_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
}

XServer::~XServer()
{
    // The connection closes while the server still lives, as Xlib ends the program when it loses
    // one. The child is stopped even if no connection was ever made, and waitpid keeps it from
    // staying behind as a zombie.
    if (display_ != nullptr) {
        XCloseDisplay(dpy(display_));
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string XServer::title(unsigned long window)
{
    Atom name = XInternAtom(dpy(display_), "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy(display_), "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string out;
    // The length counts 32-bit units, so 1024 allows 4096 bytes of title. A property that is
    // missing or not of type UTF8_STRING gives an empty title.
    if (XGetWindowProperty(dpy(display_), window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        out.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return out;
}

bool XServer::viewable(unsigned long window)
{
    ErrorTrap trap(dpy(display_));
    XWindowAttributes a;
    const bool got = XGetWindowAttributes(dpy(display_), window, &a) != 0;
    // IsViewable also requires every ancestor to be mapped; a mapped window inside an unmapped
    // parent does not count.
    return !trap.failed() && got && a.map_state == IsViewable;
}

// A window that is gone measures 0 by 0.
void XServer::size(unsigned long window, int& width, int& height)
{
    ErrorTrap trap(dpy(display_));
    XWindowAttributes a{};
    const bool got = XGetWindowAttributes(dpy(display_), window, &a) != 0;
    const bool gone = trap.failed() || !got;
    width = gone ? 0 : a.width;
    height = gone ? 0 : a.height;
}

// Retries while the window cannot be read yet, and returns an empty vector when every attempt
// fails. The area asked for must lie within the window, or X refuses it each time.
std::vector<uint32_t> XServer::capture(unsigned long window, int width, int height)
{
    std::vector<uint32_t> out;
    XImage* image = nullptr;
    for (int attempt = 0; attempt < kCaptureAttempts && image == nullptr; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(kCaptureRetryDelay);
        }
        image = readImage(dpy(display_), window, width, height);
    }
    if (image == nullptr) {
        return out;
    }
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Drops whatever the bits above the colour hold: 0xFF123456 becomes 0x00123456.
            out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return out;
}

void XServer::requestClose(unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(dpy(display_), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy(display_), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. That client
    // decides whether to close; nothing is destroyed here.
    XSendEvent(dpy(display_), window, False, NoEventMask, &e);
    XFlush(dpy(display_));
}

std::string XServer::windowClass(unsigned long window)
{
    ErrorTrap trap(dpy(display_));
    XClassHint hint{};
    std::string out;
    if (XGetClassHint(dpy(display_), window, &hint) != 0) {
        out = std::string(hint.res_name != nullptr ? hint.res_name : "") + "/" +
              (hint.res_class != nullptr ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // An empty result means no class or a failed read; a class with two empty names would give
    // "/".
    return trap.failed() ? std::string() : out;
}

std::vector<std::string> XServer::windowTypes(unsigned long window)
{
    ErrorTrap trap(dpy(display_));
    const Atom property = XInternAtom(dpy(display_), "_NET_WM_WINDOW_TYPE", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<std::string> out;
    if (XGetWindowProperty(dpy(display_), window, property, 0, 16, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // Xlib hands out 32-bit property items as longs, which is the size of Atom, so the data
        // can be indexed directly even where long has 64 bits.
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            if (char* name = XGetAtomName(dpy(display_), atoms[i])) {
                out.emplace_back(name);
                XFree(name);
            }
        }
        XFree(data);
    }
    // One failed request, even for a single atom's name, discards the whole list.
    return trap.failed() ? std::vector<std::string>() : out;
}

bool XServer::windowManagerRuns()
{
    ErrorTrap trap(dpy(display_));
    const Atom check = XInternAtom(dpy(display_), "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool named = false;
    if (XGetWindowProperty(dpy(display_), DefaultRootWindow(dpy(display_)), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // If the property has another type, Xlib reports that type with no items, so both must
        // match.
        named = type == XA_WINDOW && count == 1;
        XFree(data);
    }
    return !trap.failed() && named;
}

}  // namespace morva::xvfb
