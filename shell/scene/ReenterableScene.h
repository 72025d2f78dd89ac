#pragma once

namespace morva {

// A scene that is told when the player comes back to it from a scene it
// called (the title menu, back from the save, load or config scene), so it
// can pick up where it was instead of starting over.
class ReenterableScene {
public:
    virtual ~ReenterableScene() = default;
    virtual void reenter() = 0;
};

}  // namespace morva
