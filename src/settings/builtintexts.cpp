/*
 * Cuts the table of the chosen language into lines, going by its size, so the data needs no
 * terminating zero.
 */
#include "settings/builtintexts.h"

namespace builtintexts {

std::vector<std::string> Lines(int language)
{
    const bool dutch = language == 2;
    const char* data = reinterpret_cast<const char*>(dutch ? kDutchTexts : kEnglishTexts);
    const std::size_t size = dutch ? kDutchTextsSize : kEnglishTextsSize;
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < size) {
        std::size_t end = begin;
        while (end < size && data[end] != '\n')
            ++end;
        // A CR before the line feed is cut too and empty lines are dropped: "a\r\n\r\nb" gives "a"
        // and "b".
        std::size_t stop = end;
        if (stop > begin && data[stop - 1] == '\r')
            --stop;
        if (stop > begin)
            lines.emplace_back(data + begin, stop - begin);
        begin = end + 1;
    }
    return lines;
}

} // namespace builtintexts
