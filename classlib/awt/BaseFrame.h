#pragma once
#include "classlib/awt/KContainer.h"
#include "classlib/util/KString.h"

#include <memory>

namespace platform {
class Window;
enum class Message;
}  // namespace platform

namespace kolt::awt {

// The top-level window: registers its class, creates the window, runs the
// window procedure over the messages the pump hands on, and asks before
// closing.
class BaseFrame : public KContainer {
public:
    static constexpr const char16_t* TITLE = u"Morva－三つの雫－ ver1.01";

    BaseFrame();
    ~BaseFrame() override;
    BaseFrame(const BaseFrame&) = delete;
    BaseFrame& operator=(const BaseFrame&) = delete;

    // True lets the window close.
    virtual bool windowClosing() { return true; }
    virtual void setVisible(bool show);
    virtual void createWindow();
    virtual void setWindowMode() {}
    // Sees every message while the frame handles messages.
    virtual void handleMessage(platform::Message message) = 0;

    void setIcon(const KString& name);
    void setSmallIcon(const KString& name);
    void setBackBufferSize(int width, int height);
    int getBackBufferWidth() const { return backBufferWidth_; }
    int getBackBufferHeight() const { return backBufferHeight_; }
    void setFullScreenStyle(bool fullScreen) { fullScreen_ = fullScreen; }
    bool isFullScreenStyle() const { return fullScreen_; }

    // Once: asks the frame to close, unregisters the class, forgets the names.
    void dispose();
    bool isDisposed() const { return disposed_; }
    // Takes at most one message: none waiting gives the visible flag, the
    // quit gives false, anything else is handled and gives true.
    bool pumpMessage();
    // The window procedure for one message.
    void dispatch(platform::Message message);

    platform::Window* getWindow() const { return window_.get(); }
    bool isVisible() const { return visible_; }
    bool isHandlingMessages() const { return handleMessages_; }
    const KString& getClassName() const { return className_; }

protected:
    // The process was asked to end: the window closes without asking.
    virtual void terminate();
    void centreWindow();

private:
    bool fullScreen_ = false;
    bool disposed_ = false;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    std::unique_ptr<platform::Window> window_;
    bool handleMessages_ = false;
    std::unique_ptr<KString> iconName_;
    std::unique_ptr<KString> smallIconName_;
    KString className_;
    bool visible_ = false;
    bool classRegistered_ = false;
};

}  // namespace kolt::awt
