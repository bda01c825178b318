/*
 * Runs the two-stage construction; when the window can't be created, it stops before any further
 * step.
 */
#include "widgets/panelbase.h"

#include <wx/sizer.h>

namespace kestro::widgets {

wxIMPLEMENT_ABSTRACT_CLASS(PanelBase, wxPanel);

bool PanelBase::CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    // Without a sizer the panel keeps its given size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    UpdateGUI();
    return true;
}

} // namespace kestro::widgets
