/*
 * Drives a virtual SDL joystick from a text file whose path comes from the environment.
 * fromEnvironment attaches the device, the constructor opens it, and each apply reads what was
 * appended to the file after offset_, passing whole lines to applyLine. The file is expected to
 * grow only at its end.
 */
#include "platform/sdl/VirtualPadFeed.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::sdl {

namespace {

constexpr int kAxes = 2;
constexpr int kButtons = 10;

}  // namespace

std::unique_ptr<VirtualPadFeed> VirtualPadFeed::fromEnvironment()
{
    const char* path = std::getenv(ENVIRONMENT_NAME);
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
    if (index < 0) {
        return nullptr;
    }
    return std::make_unique<VirtualPadFeed>(index, path);
}

VirtualPadFeed::VirtualPadFeed(int deviceIndex, std::string path)
    : deviceIndex_(deviceIndex), path_(std::move(path)), joystick_(SDL_JoystickOpen(deviceIndex))
{
}

VirtualPadFeed::~VirtualPadFeed()
{
    // The handle goes before the device it was opened on is detached.
    if (joystick_ != nullptr) {
        SDL_JoystickClose(joystick_);
    }
    SDL_JoystickDetachVirtual(deviceIndex_);
}

void VirtualPadFeed::apply()
{
    if (joystick_ == nullptr) {
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return;
    }
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A line still being written waits for its end.
    const size_t end = text.rfind('\n');
    if (end == std::string::npos) {
        return;
    }
    // Only whole lines are consumed: for "button 0 1", a newline and "but", the newline is at 10,
    // offset_ grows by 11, and "but" is read again next time.
    offset_ += end + 1;
    std::istringstream lines(text.substr(0, end + 1));
    for (std::string line; std::getline(lines, line);) {
        applyLine(line);
    }
    // The values reach the joystick's state at its next update; this one
    // makes them part of the sample being taken.
    SDL_JoystickUpdate();
}

void VirtualPadFeed::applyLine(const std::string& line)
{
    std::istringstream words(line);
    std::string kind;
    int index = -1;
    long value = 0;
    // "button 3 1" presses button 3 and "axis 0 -32768" pushes axis 0 to its low end; a line
    // without a word and two numbers is skipped.
    if (!(words >> kind >> index >> value)) {
        return;
    }
    if (kind == "button" && index >= 0 && index < kButtons) {
        SDL_JoystickSetVirtualButton(joystick_, index, value != 0 ? SDL_PRESSED : SDL_RELEASED);
    } else if (kind == "axis" && index >= 0 && index < kAxes && value >= -32768 && value <= 32767) {
        // The range test above keeps this cast from changing the value.
        SDL_JoystickSetVirtualAxis(joystick_, index, static_cast<Sint16>(value));
    }
}

}  // namespace platform::sdl
