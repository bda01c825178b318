#pragma once

#include <wx/string.h>

// An activity of the club. type: 0 none, 1 competition, 2 teams, 3 tournament, 4 vugraph,
// 5 course. For a tournament activity `secondId` is the tournament's second id.
class Activity
{
public:
    int id = 0;
    int secondId = 0;
    int type = 0;
    wxString name;
    int valueA = 0;
};
