#pragma once
// A saved login: user name, password and club (0 test, 1 Australian, 2 Dutch, 3 beta).
#include <wx/string.h>

struct Account {
    wxString username;
    wxString password;
    int club = 2;

    Account() = default;
    Account(const wxString& name, const wxString& pass, int clubId) : username(name), password(pass), club(clubId) {}
    void Clear()
    {
        username.clear();
        password.clear();
        club = 2;
    }
};
