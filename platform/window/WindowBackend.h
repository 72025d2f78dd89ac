#pragma once
#include "platform/core/BoxService.h"
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/PixelBuffer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class BoxWindow;

struct WindowSetup {
    std::u16string title;
    int x = 0;
    int y = 0;
    int outerWidth = 0;   // feeds the centring arithmetic only
    int outerHeight = 0;
    int clientWidth = 0;  // the drawing area, exactly
    int clientHeight = 0;
    bool fullScreen = false;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The keys a message box answers to; everything else is Other.
enum class BoxKey { None, Left, Right, Up, Down, Enter, Escape, Yes, No, Other };

// What the window system hears from the back end, in order.
struct WindowEvent {
    enum class Type {
        CloseRequest,  // the user closed the window (close box, Alt+F4, the window manager)
        Terminate,     // the process was asked to end (a signal)
        KeyDown,
        KeyUp,
        MouseDown,     // x, y in back-buffer pixels
        FocusGained,
        FocusLost,
    };
    Type type = Type::CloseRequest;
    BoxKey key = BoxKey::None;
    bool repeat = false;
    int x = 0;
    int y = 0;
};

// The native side of the one game window: the SDL back end for players, the
// headless one for tests. The window system above it keeps every rule.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual bool registerClass(const std::u16string& name) = 0;
    virtual void unregisterClass(const std::u16string& name) = 0;
    virtual bool createWindow(const WindowSetup& setup) = 0;
    virtual void destroyWindow() = 0;
    virtual void setIcons(const gfx::PixelBuffer* large, const gfx::PixelBuffer* small) = 0;
    virtual void move(int x, int y) = 0;
    virtual void setPopupStyle(bool popup) = 0;
    virtual void setShown(bool shown) = 0;
    virtual gfx::DeviceError setPresentation(bool fullScreen) = 0;
    virtual ScreenSize desktopSize() = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // Every event waiting now, oldest first.
    virtual void pollEvents(std::vector<WindowEvent>& events) = 0;
    // The picture the window's client area shows.
    virtual void showImage(const gfx::PixelBuffer& image) = 0;
    // The last picture shown, read back from where the window keeps it, for
    // a box to stand on; false when the window holds none of it any more
    // (none shown yet, or its pixels were remade since).
    virtual bool readShown(gfx::PixelBuffer& into) = 0;
    // A window of its own for one box while the game's window is missing or
    // unseen, placed and sized as the setup says; null when none can open.
    virtual std::unique_ptr<BoxWindow> openBoxWindow(const WindowSetup& setup) = 0;
    // A box of the operating system's own, for when not even a box window
    // opens; false when it cannot be shown.
    virtual bool nativeBox(const BoxRequest& request, int& answer) = 0;
};

}  // namespace platform
