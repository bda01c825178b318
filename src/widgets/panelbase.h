// The base of the program's own panels that build themselves in two stages: the panel is made in
// one way (named "panel"), and its construction runs its steps in one order.
#pragma once

#include <wx/panel.h>

namespace kestro::widgets {

class PanelBase : public wxPanel
{
public:
    // The steps of the two-stage construction.
    virtual void CreateControls() = 0;
    virtual void LoadCaptions() {}
    virtual void UpdateGUI() {}

protected:
    // The panel, CreateControls, the size its sizer needs, centred in its parent, then UpdateGUI.
    bool CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

private:
    wxDECLARE_ABSTRACT_CLASS(PanelBase);
};

} // namespace kestro::widgets
