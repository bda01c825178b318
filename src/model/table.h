#pragma once

#include <wx/string.h>

// A table's parameters as the table messages give them; tables are found by their host.
class Table
{
public:
    // Every number and flag 0/false, every text empty.
    void Reset() { *this = Table(); }

    int id = 0;
    wxString host;
    int scoring = 0;
    int mode = 0;
    int ccClass = 0;
    int levelFrom = 0;
    int levelTo = 0;
    bool undoAllowed = false;
    int playerCount = 0;
    int members = 0;
    wxString label;
    bool isVugraph = false;
    wxString tableName;
    int boards = 0;
    bool flagC = false;
    bool twoHalves = false;
    bool flagD = false;
    bool moderated = false;
    int countA = 0;
    int countB = 0;
    bool reservedSeating = false;
    bool isCarousel = false;
};
