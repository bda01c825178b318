/*
 * Helpers for building a frame, meant to run in this order: the window, then its panel and the
 * controls, and the fit last, because the fit measures what the sizer holds by then.
 */
#include "widgets/framesetup.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "widgets/services.h"
#include "widgets/toplevelstyle.h"

namespace kestro::widgets {

bool CreateFrameWindow(wxFrame& frame, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
{
    frame.SetFont(BaseFont(90));
    return frame.wxFrame::Create(parent, id, title, pos, size, TopLevelStyleForGtk(style), "frame");
}

void FitWithParentIcons(wxFrame& frame, wxWindow* parent)
{
    if (frame.GetSizer())
        frame.GetSizer()->SetSizeHints(&frame);
    // A null parent gives a null cast, and the frame keeps the icons it has.
    if (auto* main = dynamic_cast<wxTopLevelWindow*>(parent))
        frame.SetIcons(main->GetIcons());
}

wxPanel* AddFramePanel(wxFrame& frame, wxWindowID id, long style, int proportion)
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frame.SetSizer(frameSizer);
    auto* panel = new wxPanel(&frame, id, wxDefaultPosition, wxDefaultSize, style);
    // A proportion of 0 fills only the width; a positive one takes the spare height too.
    frameSizer->Add(panel, proportion, wxEXPAND);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    return panel;
}

} // namespace kestro::widgets
