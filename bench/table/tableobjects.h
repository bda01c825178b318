#pragma once
// What the table's windows draw with, for the table benchmarks: the fonts, the card image store
// (its sizes known to the settings) and the English texts, installed as the program's while
// run(store) runs.
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/cardimagestore.h"

template <class Run> void WithTableObjects(CConfig& config, Run&& run)
{
    Fonts fonts;
    Fonts* previousFonts = SetFonts(&fonts);
    CardImageStore store(fonts);
    CardImageStore* previousStore = SetCardImageStore(&store);
    config.SetCardImageSizes(&store.GetSizes());
    StringTable texts(StringTable::LANGUAGE_ENGLISH, StringTable::LANGUAGE_ENGLISH);
    StringTable* previousTexts = SetStringTable(&texts);
    run(store);
    SetStringTable(previousTexts);
    config.SetCardImageSizes(nullptr);
    SetCardImageStore(previousStore);
    SetFonts(previousFonts);
}
