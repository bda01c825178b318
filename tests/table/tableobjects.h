// What the table's windows draw with: the fonts, the card image store and the English texts,
// each installed as the program's as it is made (in this order); the ones before are put back
// when the object goes.
#pragma once
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/cardimagestore.h"

namespace kestro::test {

struct TableObjects {
    TableObjects() = default;
    TableObjects(const TableObjects&) = delete;
    TableObjects& operator=(const TableObjects&) = delete;
    ~TableObjects()
    {
        SetStringTable(previousTexts);
        SetCardImageStore(previousStore);
        SetFonts(previousFonts);
    }

    Fonts fonts;
    Fonts* previousFonts = SetFonts(&fonts);
    CardImageStore store{fonts};
    CardImageStore* previousStore = SetCardImageStore(&store);
    StringTable texts{StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH};
    StringTable* previousTexts = SetStringTable(&texts);
};

} // namespace kestro::test
