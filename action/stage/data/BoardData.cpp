/*
 * Turns the lines of a sign-board file into boards with one rendered texture per page.
 * readBoardFile() opens the file and readBoardLines() walks it with a small state machine: a data
 * line fills the header, an opening brace starts the text, and a closing brace builds the board
 * from both. renderPages() then splits the collected text at the page marks, so the reader and the
 * renderer must agree on that character.
 */
#include "action/stage/data/BoardData.h"

#include "action/stage/data/DataLines.h"
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/io/FileReader.h"

namespace morva::action::stage::data {

namespace {

constexpr int32_t PAGE_FONT_HEIGHT = 20;

kolt::awt::FontRecord pageFont()
{
    kolt::awt::FontRecord font;
    font.setHeight(PAGE_FONT_HEIGHT);
    font.setStyle(0);
    return font;
}

struct BoardHeader {
    int32_t id = 0;
    int32_t areaId = 0;
    int32_t posi = 0;
    int32_t posj = 0;
};

void readHeader(const std::vector<kolt::KString>& fields, BoardHeader& header)
{
    // One lookup serves as both key test and destination. The second callback dereferences the
    // result unchecked, so it may run only for keys the first has accepted.
    auto target = [&header](const kolt::KString& key) -> int32_t* {
        if (key == u"id") {
            return &header.id;
        }
        if (key == u"areaid") {
            return &header.areaId;
        }
        if (key == u"posi") {
            return &header.posi;
        }
        if (key == u"posj") {
            return &header.posj;
        }
        return nullptr;
    };
    readHeaderPairs(
        fields, [&](const kolt::KString& key) { return target(key) != nullptr; },
        [&](const kolt::KString& key, const kolt::KString& value) { *target(key) = kolt::stringToInt(value); });
}

}  // namespace

BoardData::BoardData(int32_t id, int32_t areaId, int32_t posi, int32_t posj)
    : id_(id), areaId_(areaId), posi_(posi), posj_(posj)
{
}

BoardData::~BoardData() = default;

kolt::dxt::material::Texture* BoardData::getPage(int32_t index) const
{
    if (index < 0 || index >= pageCount_) {
        return nullptr;
    }
    return pages_[static_cast<size_t>(index)];
}

void BoardData::renderPages(platform::gfx::Device* device, const kolt::KString& pageText)
{
    const kolt::awt::FontRecord font = pageFont();
    for (const kolt::KString& piece : splitFields(pageText, kolt::KString(std::u16string(1, PAGE_MARK)))) {
        auto page = std::make_unique<kolt::dxt::material::Texture>();
        page->createStringTexture(device, font, piece, BoardData::PAGE_COLOUR);
        pageList_.push_back(std::move(page));
        ++pageCount_;
    }
    // pageList_ owns the textures, while pages_ mirrors them as the plain pointer array that
    // getPages() hands out. It is rebuilt after the loop, so a pointer from an earlier getPages()
    // call must not be kept across this.
    pages_.clear();
    for (const auto& page : pageList_) {
        pages_.push_back(page.get());
    }
}

void readBoardLines(platform::gfx::Device* device, kolt::io::FileReader& reader, BoardList& boards)
{
    const kolt::KString pageMark(std::u16string(1, BoardData::PAGE_MARK));
    bool inside = false;
    // Lives outside the loop because the data line comes before the braces; a key that a later
    // data line omits keeps its previous value.
    BoardHeader header;
    kolt::KString pageText;
    while (!reader.eof()) {
        const std::optional<kolt::KString> read = reader.readLine();
        if (!read) {
            break;
        }
        const kolt::KString& line = *read;
        const std::vector<kolt::KString> fields = splitFields(line, FIELD_SEPARATORS);
        // A line of separators alone has no field: it counts as an empty line.
        const bool blank = fields.empty();
        // Skipping blank lines here also guarantees that fields.front() exists in the header tests
        // below.
        if (!inside && (blank || line == pageMark)) {
            continue;
        }
        // Tested before the text branch, so a text line whose first field is a closing brace ends
        // the board. Text still open at the end of the file produces no board.
        if (!blank && fields.front() == u"}") {
            auto board = std::make_unique<BoardData>(header.id, header.areaId, header.posi, header.posj);
            board->renderPages(device, pageText);
            boards.push_back(std::move(board));
            pageText.clear();
            inside = false;
            continue;
        }
        if (inside) {
            // A blank line breaks the page just as a lone mark does: the lines A, blank, B collect
            // as "A\n@B\n" and give two pages.
            if (blank || line == pageMark) {
                pageText += pageMark;
            } else {
                pageText += line;
                pageText += u"\n";
            }
            continue;
        }
        if (fields.front().toLowerCase() == u"data") {
            readHeader(fields, header);
        } else if (fields.front() == u"{") {
            inside = true;
        }
    }
}

BoardList readBoardFile(platform::gfx::Device* device, const kolt::io::FileInfo& file)
{
    BoardList boards;
    auto reader = openDataLines(file);
    try {
        readBoardLines(device, *reader, boards);
    } catch (...) {
        // Closes the reader on failure too, then passes the exception on; the boards read so far
        // are freed with the local list.
        reader->close();
        throw;
    }
    reader->close();
    return boards;
}

}  // namespace morva::action::stage::data
