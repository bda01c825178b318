// The steps every dialog of the program takes around building its controls in Create.
#pragma once
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace kestro::widgets {

// The dialog's window in the program's base font, its events kept inside it (name "dialog").
// False when the toolkit could not make the window.
bool CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style);
// Once the controls are there: the dialog sized to its sizer's needs and centred on its parent (and
// kept at least that large, KeepRoomForControls).
void FitAndCentre(wxDialog& dialog);
// The toolkit gives a new window the frame of the last window of its kind that the window manager
// framed, and corrects it once this one is framed: where the frames differ (a dialog that cannot be
// resized has no grip to size it by), the window's client area can end smaller than its controls
// need. From then on, a client area smaller than the sizer's minimum grows back to it.
void KeepRoomForControls(wxTopLevelWindow& window);
// Before the dialog's first showing: its controls measured again with the look they will have on
// the screen. Until the toolkit has made the dialog's window, a text field reports the height of its
// text alone (27 px where it shows 36 to 39), and a dialog sized from that grows once it is shown,
// too late for the window manager, which keeps the smaller size it placed. Each one-line text field
// keeps the height measured here.
void MeasureAsShown(wxDialog& dialog);

} // namespace kestro::widgets
