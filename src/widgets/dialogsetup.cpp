#include "widgets/dialogsetup.h"

#include <wx/sizer.h>

#include "widgets/services.h"
#include "widgets/toplevelstyle.h"

namespace kestro::widgets {

bool CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    dialog.SetFont(BaseFont(90));
    dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    return dialog.wxDialog::Create(parent, id, caption, pos, size, TopLevelStyleForGtk(style), "dialog");
}

void FitAndCentre(wxDialog& dialog)
{
    if (dialog.GetSizer())
        dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.CentreOnParent(wxBOTH);
}

} // namespace kestro::widgets
