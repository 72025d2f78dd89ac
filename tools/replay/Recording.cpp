/*
 * Turns a run into two text files and back, and tells where two traces part. While recording,
 * note() gathers a hold for each call and a state every kStatePeriod frames; save() writes both,
 * load() rebuilds them and holdAt() gives the holds to a replay. Recording and replay both take
 * their states from stateOf(), so a change to what it hashes, or in which order, makes traces
 * already saved stop matching.
 */
#include "tools/replay/Recording.h"

#include "action/obj/Boss.h"
#include "action/obj/MultiBoss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "platform/headless/HeadlessPlatform.h"

#include <fstream>
#include <sstream>

namespace morva::replay {

namespace {

// FNV-1a over the values in turn.
class StateHash {
public:
    // Takes the value as eight bytes, lowest first, by shifting, so the result doesn't hang on the
    // machine's byte order.
    void add(int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ static_cast<uint8_t>(value >> (8 * i))) * 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The single boss comes first, then the total of the multiple one. Without either the answer is
// -1, which keeps "no boss" apart from a boss at 0.
int32_t bossHp(const action::obj::ObjectManager& world)
{
    if (world.boss != nullptr) {
        return world.boss->hp;
    }
    if (world.multiBoss != nullptr) {
        return world.multiBoss->getTotalHp();
    }
    return -1;
}

}  // namespace

TraceLine Recording::stateOf(const Moment& moment, const platform::headless::HeadlessPlatform& platform)
{
    TraceLine line;
    line.frame = moment.frame;
    line.label = moment.label;
    StateHash hash;
    hash.add(moment.label);
    // Any other scene skips this block: its room stays -1 and its hash covers just the label, that
    // room and the random draws.
    if (const auto* stage = dynamic_cast<const action::ActionScene*>(moment.scene)) {
        line.room = action::stages::currentRoom(*stage);
        if (const action::obj::ObjectManager* world = stage->getObjectManager()) {
            if (const action::obj::CharaObject* me = world->getPlayerChara()) {
                hash.add(me->x);
                hash.add(me->y);
                hash.add(me->hp);
            }
            hash.add(bossHp(*world));
        }
    }
    hash.add(line.room);
    hash.add(platform.random().draws());
    line.hash = hash.value();
    return line;
}

// Must be called once for every frame, in order from 0, because a hold's place in holds_ is its
// frame number in holdAt(). The pad's state is not kept, so a replay gives back keys and quit
// alone.
void Recording::note(const Moment& moment, const Hold& hold, const platform::headless::HeadlessPlatform& platform)
{
    Frame frame;
    for (platform::Key key : hold.keys) {
        // A key of value 5 sets 0x20. The mask has 32 bits, so key values must stay below 32.
        frame.keys |= 1u << static_cast<unsigned>(key);
    }
    frame.quit = hold.quit;
    holds_.push_back(frame);
    if (moment.frame % kStatePeriod == 0) {
        trace_.push_back(stateOf(moment, platform));
    }
}

Hold Recording::holdAt(int frame) const
{
    Hold hold;
    // With 100 frames recorded, 0 to 99 give their holds and 100 quits.
    if (frame < 0 || frame >= frames()) {
        hold.quit = true;
        return hold;
    }
    const Frame& held = holds_[static_cast<size_t>(frame)];
    for (int key = 0; key < platform::kKeyCount; ++key) {
        if ((held.keys & (1u << key)) != 0) {
            hold.keys.push_back(static_cast<platform::Key>(key));
        }
    }
    hold.quit = held.quit;
    return hold;
}

void Recording::save(const std::string& keysPath, const std::string& tracePath) const
{
    std::ofstream keys(keysPath);
    keys << "# frames keys-held(hex bit per key) [quit]\n";
    for (size_t i = 0; i < holds_.size();) {
        size_t run = 1;
        // Equal neighbours, quit flag included, share one line: two frames of mask 0, three of
        // mask 5 and a last empty one that quits become "2 0", "3 5" and "1 0 quit".
        while (i + run < holds_.size() && holds_[i + run] == holds_[i]) {
            ++run;
        }
        keys << run << ' ' << std::hex << holds_[i].keys << std::dec << (holds_[i].quit ? " quit" : "") << '\n';
        i += run;
    }
    std::ofstream trace(tracePath);
    trace << "# frame scene room state-hash\n";
    for (const TraceLine& line : trace_) {
        trace << line.frame << ' ' << line.label << ' ' << line.room << ' ' << std::hex << line.hash << std::dec
              << '\n';
    }
}

std::optional<Recording> Recording::load(const std::string& keysPath, const std::string& tracePath)
{
    std::ifstream keys(keysPath);
    std::ifstream trace(tracePath);
    if (!keys || !trace) {
        return std::nullopt;
    }
    Recording loaded;
    for (std::string text; std::getline(keys, text);) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream line(text);
        size_t run = 0;
        Frame frame;
        std::string quit;
        // The run length is decimal and the mask hex, as save() writes them: "12 21 quit" is
        // twelve frames with bits 0 and 5 held. Without a third word `quit` stays empty and the
        // flag false.
        line >> run >> std::hex >> frame.keys >> std::dec >> quit;
        frame.quit = quit == "quit";
        loaded.holds_.insert(loaded.holds_.end(), run, frame);
    }
    for (std::string text; std::getline(trace, text);) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream line(text);
        TraceLine state;
        line >> state.frame >> state.label >> state.room >> std::hex >> state.hash;
        loaded.trace_.push_back(state);
    }
    return loaded;
}

std::optional<std::string> Recording::firstDifference(const std::vector<TraceLine>& expected,
                                                      const std::vector<TraceLine>& actual)
{
    // Goes to the longer length, so a trace that merely stops early counts as a difference. If
    // five lines are expected and the three present agree, i = 3 reports that the run ended before
    // the fourth line's frame.
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        if (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
            continue;
        }
        std::ostringstream text;
        if (i >= actual.size()) {
            text << "the run ended at frame " << (actual.empty() ? 0 : actual.back().frame) << " before frame "
                 << expected[i].frame << " (scene " << expected[i].label << ", room " << expected[i].room << ")";
        } else if (i >= expected.size()) {
            text << "the run went on past the recording's end, to frame " << actual[i].frame << " (scene "
                 << actual[i].label << ", room " << actual[i].room << ")";
        } else {
            // When scene and room agree, the text points to the hashed values instead, since the
            // hash can't tell which of them moved.
            text << "frame " << actual[i].frame << ": scene " << actual[i].label << ", room " << actual[i].room
                 << " where the recording has scene " << expected[i].label << ", room " << expected[i].room
                 << (expected[i].label == actual[i].label && expected[i].room == actual[i].room
                         ? " with another state (position, life, boss's life or random draws)"
                         : "");
        }
        return text.str();
    }
    return std::nullopt;
}

}  // namespace morva::replay
