#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// The bytes of the game's file forms, made from plain text. Every function
// raises GeneratorError for text the form cannot hold, so a data set never
// carries a file the game would read differently from what was meant.

// One string record per line (the record form of stage lists, maps, sign
// boards and talks), with the text scrambled by the string key.
std::string encodeRecordLines(const std::vector<std::u16string>& lines, int32_t stringKey = 0);

// An adventure script in its record form, scrambled with the data key.
std::string encodeScript(const std::vector<std::u16string>& lines);

// CP932 text with CR LF after every line; without a break after the last
// line when `finalLineBreak` is false.
std::string encodeCp932Text(const std::vector<std::u16string>& lines, bool finalLineBreak = true);

// A property file, in key order: text lines when `textForm`, string records
// otherwise. Keys and values must be single words without "[", "]", ",",
// space or "=", or they would not read back as written.
using Properties = std::map<std::u16string, std::u16string>;
std::string encodePropertyFile(const Properties& entries, bool textForm);
// The form the game picks for a file name: text for "txt" and "ini".
bool isTextPropertyName(std::u16string_view name);

// A zlib stream (header, deflate data, Adler-32) of the bytes.
std::string compressZlib(std::string_view bytes);

}  // namespace morva::datagen
