#pragma once

#include <wx/string.h>

#include "model/activity.h"
#include "model/table.h"

// An entry of the contact list. The four notice flags travel as bits 0 to 3 of one integer.
class Contact
{
public:
    Contact() = default;
    explicit Contact(const wxString& name_) : name(name_) {}

    wxString name;
    int code = 1;
    wxString note;
    bool online = false;
    bool listed = false;
    Table location;
    Activity activity;
    bool soundOnEnter = false;
    bool soundOnLeave = false;
    bool messageOnEnter = false;
    bool messageOnLeave = false;
};
