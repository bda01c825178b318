#include "widgets/dialogbase.h"

#include <wx/sizer.h>

#include "widgets/dialogkeys.h"
#include "widgets/dialogsetup.h"
#include "widgets/textroom.h"

namespace kestro::widgets {

wxIMPLEMENT_ABSTRACT_CLASS(DialogBase, wxDialog);

void DialogBase::SetDialogKeys(wxWindowID escapeId, wxWindowID defaultId, wxWindow* firstFocus)
{
    UseDialogKeys(*this, escapeId, defaultId, firstFocus);
}

bool DialogBase::CreateDialogWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    return kestro::widgets::CreateDialogWindow(*this, parent, id, caption, pos, size, style);
}

bool DialogBase::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    if (!CreateDialogWindow(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    LoadCaptions();
    UpdateGUI();
    MakeRoomForText(*this);
    Centre(wxBOTH);
    return true;
}

} // namespace kestro::widgets
