// The steps every dialog of the program takes around building its controls in Create.
#pragma once
#include <wx/dialog.h>

namespace kestro::widgets {

// The dialog's window in the program's base font, its events kept inside it (name "dialog").
// False when the toolkit could not make the window.
bool CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style);
// Once the controls are there: the dialog sized to its sizer's needs and centred on its parent.
void FitAndCentre(wxDialog& dialog);

} // namespace kestro::widgets
