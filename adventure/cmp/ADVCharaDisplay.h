#pragma once
#include "adventure/cmp/ADVComponent.h"
#include "adventure/cmp/CharaSlot.h"
#include "classlib/util/Queue.h"

#include <memory>
#include <vector>

namespace kado::adv::cmp {

// The character pictures of a scene, back to front, and the displacements
// scripts queue to walk them across the screen one step a frame.
//
// Index -1 names the last slot (or every slot where that makes sense); an
// index below -1 or past the end raises ArrayIndexOutOfBoundsException.
class ADVCharaDisplay : public ADVComponent {
public:
    ADVCharaDisplay() = default;

    void set(Picture* picture, int x, int y, bool visible, int index);
    void setEffect(int index, std::unique_ptr<effect::DirectEffect> effect);
    void setVisible(int index, bool visible);
    void move(int index, int dx, int dy);
    void clear(int index);
    void change(int index, Picture* picture);
    void changeWithEffect(Picture* picture, int index, std::unique_ptr<effect::DirectEffect> out,
                          std::unique_ptr<effect::DirectEffect> in);
    // True when idle.
    bool update(bool skip);
    void dropFinishedEffects();
    void draw(Canvas& canvas) override;

    int size() const { return static_cast<int>(slots_.size()); }
    // Index as above; -1 is the last slot.
    const CharaSlot& slot(int index) const;
    int pendingMoves() const { return moves_.size(); }

private:
    void checkIndex(int index) const;
    // The concrete slot an index names; an empty display has none for -1.
    size_t resolve(int index) const;
    CharaSlot& slotAt(int index) { return *slots_[resolve(index)]; }

    kolt::util::Queue<CharaMove> moves_;
    std::vector<std::unique_ptr<CharaSlot>> slots_;
};

}  // namespace kado::adv::cmp
