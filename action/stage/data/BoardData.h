#pragma once
#include "classlib/util/KString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {
class Device;
}
namespace kolt::dxt::material {
class Texture;
}
namespace kolt::io {
class FileInfo;
class FileReader;
}  // namespace kolt::io

namespace morva::action::stage::data {

// One sign board: where it stands (room and cell), its number for the stage
// script, and its text rendered one texture per page.
class BoardData {
public:
    // Splits the page text into pages.
    static constexpr char16_t PAGE_MARK = u'@';
    // The colour the pages are written in, over the board picture.
    static constexpr uint32_t PAGE_COLOUR = 0xFFFFFFFF;

    BoardData(int32_t id, int32_t areaId, int32_t posi, int32_t posj);
    virtual ~BoardData();
    BoardData(const BoardData&) = delete;
    BoardData& operator=(const BoardData&) = delete;

    // Renders every piece of the text between page marks as one white page;
    // runs of marks make no empty page.
    void renderPages(platform::gfx::Device* device, const kolt::KString& pageText);

    int32_t getId() const { return id_; }
    int32_t getAreaId() const { return areaId_; }
    int32_t getPosi() const { return posi_; }
    int32_t getPosj() const { return posj_; }
    int32_t getPageCount() const { return pageCount_; }
    // The pages in order, for the board window; owned by the board.
    kolt::dxt::material::Texture* const* getPages() const { return pages_.data(); }
    kolt::dxt::material::Texture* getPage(int32_t index) const;
    // A board without pages is still found (its hook runs) but has nothing to show.
    bool canOpen() const { return pageCount_ > 0; }

private:
    int32_t id_;
    int32_t areaId_;
    int32_t posi_;
    int32_t posj_;
    int32_t pageCount_ = 0;
    std::vector<kolt::dxt::material::Texture*> pages_;
    std::vector<std::unique_ptr<kolt::dxt::material::Texture>> pageList_;
};

using BoardList = std::vector<std::unique_ptr<BoardData>>;

// Reads a sign-board file: string records for ".dat", CP932 text otherwise.
// FileNotFoundException with the path when there is no file.
BoardList readBoardFile(platform::gfx::Device* device, const kolt::io::FileInfo& file);
// The boards of the lines, appended in file order.
void readBoardLines(platform::gfx::Device* device, kolt::io::FileReader& reader, BoardList& boards);

}  // namespace morva::action::stage::data
