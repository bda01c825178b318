#pragma once
// The built-in text tables, compiled in from texts_nl.txt and texts_en.txt: UTF-8 lines of
// key=text, one per line (see StringTable::ParseLines).
#include <cstddef>
#include <string>
#include <vector>

namespace builtintexts {
extern const unsigned char kDutchTexts[];
extern const std::size_t kDutchTextsSize;
extern const unsigned char kEnglishTexts[];
extern const std::size_t kEnglishTextsSize;

// The lines of one table (language 2 Dutch, anything else English), without line ends.
std::vector<std::string> Lines(int language);
} // namespace builtintexts
