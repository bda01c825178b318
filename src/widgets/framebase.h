// The base of the program's own frames: what each of them would otherwise repeat. The window is
// made in the program's way (in its base font, named "frame", its style translated for GTK), and
// the two-stage construction runs its first steps in one order.
#pragma once

#include <wx/frame.h>

namespace kestro::widgets {

class FrameBase : public wxFrame
{
public:
    // The steps of the two-stage construction; a frame runs LoadCaptions and UpdateGUI where its
    // own Create needs them.
    virtual void CreateControls() = 0;
    virtual void LoadCaptions() {}
    virtual void UpdateGUI() {}

protected:
    // The window, CreateControls, the size its sizer needs, and the icons of the main window it
    // belongs to (none when its parent is no top-level window).
    bool CreateFittedFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style);

private:
    wxDECLARE_ABSTRACT_CLASS(FrameBase);
};

} // namespace kestro::widgets
