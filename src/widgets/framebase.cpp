/*
 * Builds a frame in a fixed order: the window, the derived class's controls, then the fitting with
 * the parent's icons; without a window it stops and returns false.
 */
#include "widgets/framebase.h"

#include "widgets/framesetup.h"

namespace kestro::widgets {

wxIMPLEMENT_ABSTRACT_CLASS(FrameBase, wxFrame);

bool FrameBase::CreateFittedFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    if (!CreateFrameWindow(*this, parent, id, title, pos, size, style))
        return false;
    CreateControls();
    FitWithParentIcons(*this, parent);
    return true;
}

} // namespace kestro::widgets
