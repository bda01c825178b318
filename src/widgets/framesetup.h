// The steps the program's own frames take around building their controls in Create.
#pragma once
#include <wx/frame.h>

class wxPanel;

namespace kestro::widgets {

// The frame's window in the program's base font (name "frame"), so that every control takes the
// font. False when the toolkit could not make the window.
bool CreateFrameWindow(wxFrame& frame, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
// Once the controls are there: the frame sized to its sizer's needs, with the icons of the main
// window it belongs to (none when its parent is no top-level window).
void FitWithParentIcons(wxFrame& frame, wxWindow* parent);
// The panel that fills the frame and holds its controls, in a vertical sizer of its own.
wxPanel* AddFramePanel(wxFrame& frame, wxWindowID id, long style, int proportion);

} // namespace kestro::widgets
