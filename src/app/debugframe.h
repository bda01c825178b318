#pragma once
// The debug window: the lines of the debug log as they are printed (debug mode only).
#include <wx/frame.h>

class wxTextCtrl;

class DebugFrame : public wxFrame
{
public:
    DebugFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style);
    void AppendLine(const wxString& line);

private:
    wxTextCtrl* text = nullptr;
};
