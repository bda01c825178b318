/*
 * Builds a dialog in two stages and ties its close box to a button. A derived class calls
 * CreateDialog or CreateFittedDialog, which make the window first and then run the virtual steps
 * on it. SetDialogKeys records the button's id in closeId, and OnCloseBox later looks that button
 * up and sends it a click.
 */
#include "widgets/dialogbase.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "widgets/dialogkeys.h"
#include "widgets/dialogsetup.h"
#include "widgets/textroom.h"

namespace kestro::widgets {

wxIMPLEMENT_ABSTRACT_CLASS(DialogBase, wxDialog);

void DialogBase::SetDialogKeys(wxWindowID escapeId, wxWindowID defaultId, wxWindow* firstFocus, CloseBox closeBox)
{
    UseDialogKeys(*this, escapeId, defaultId, firstFocus);
    // Taken off first, so that a second call never leaves this handler bound twice and
    // ToolkitCancel undoes an earlier AsEscape.
    Unbind(wxEVT_CLOSE_WINDOW, &DialogBase::OnCloseBox, this);
    if (closeBox == CloseBox::ToolkitCancel)
        return;
    // The close box answers as Escape does: through the button's own handler, so that the dialog
    // ends with that button's answer and not with the toolkit's bare Cancel code.
    closeId = escapeId;
    Bind(wxEVT_CLOSE_WINDOW, &DialogBase::OnCloseBox, this);
}

void DialogBase::OnCloseBox(wxCloseEvent& event)
{
    auto* button = closeId == wxID_NONE || closeId == wxID_ANY ? nullptr : dynamic_cast<wxButton*>(FindWindow(closeId));
    if (!button || !button->IsShown() || !button->IsEnabled()) {
        // With no button that could be pressed now, the close goes on to the toolkit's own
        // handling.
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, closeId);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

bool DialogBase::CreateDialogWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // Qualified, because the plain name would find this member and not the free function.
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
    // The captions can need more room than the size fitted above, so this has to come after them.
    MakeRoomForText(*this);
    Centre(wxBOTH);
    return true;
}

bool DialogBase::CreateFittedDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    if (!CreateDialogWindow(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    FitAndCentre(*this);
    return true;
}

} // namespace kestro::widgets
