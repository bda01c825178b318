#include "widgets/dialogkeys.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace kestro::widgets {

namespace {

// The usable button with that id inside the window, null when there is none.
wxButton* UsableButton(wxTopLevelWindow& window, wxWindowID id)
{
    auto* button = dynamic_cast<wxButton*>(window.FindWindow(id));
    return button && button->IsShown() && button->IsEnabled() ? button : nullptr;
}

// What a click on the button sends.
void Press(wxButton& button)
{
    wxCommandEvent click(wxEVT_BUTTON, button.GetId());
    click.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(click);
}

// True when Enter belongs to the control with the keyboard: a button presses itself, a text of
// several lines starts a new line, a field that asked for Enter acts on it.
bool TakesEnterItself(const wxWindow* focus)
{
    if (!focus)
        return false;
    if (dynamic_cast<const wxButton*>(focus))
        return true;
    if (auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
    if (auto* combo = dynamic_cast<const wxComboBox*>(focus))
        return combo->HasFlag(wxTE_PROCESS_ENTER);
    return dynamic_cast<const wxRichTextCtrl*>(focus) != nullptr;
}

} // namespace

void UseDialogKeys(wxTopLevelWindow& window, wxWindowID escapeId, wxWindowID defaultId, wxWindow* firstField)
{
    if (auto* dialog = dynamic_cast<wxDialog*>(&window))
        dialog->SetEscapeId(wxID_NONE); // Escape is handled here, for dialogs and frames alike
    if (escapeId != wxID_NONE) {
        wxTopLevelWindow* self = &window;
        window.Bind(wxEVT_CHAR_HOOK, [self, escapeId](wxKeyEvent& event) {
            if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
                event.Skip();
                return;
            }
            if (wxButton* button = UsableButton(*self, escapeId))
                Press(*button);
            else if (escapeId == wxID_ANY)
                self->Close();
        });
    }
    if (defaultId != wxID_NONE)
        if (auto* button = dynamic_cast<wxButton*>(window.FindWindow(defaultId)))
            button->SetDefault();
    // Enter presses the default button wherever the keyboard is, unless the control there has a use
    // for it: a check box would tick, a choice would open its list.
    {
        wxTopLevelWindow* self = &window;
        window.Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& event) {
            const int code = event.GetKeyCode();
            if ((code != WXK_RETURN && code != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
                TakesEnterItself(wxWindow::FindFocus())) {
                event.Skip();
                return;
            }
            auto* button = dynamic_cast<wxButton*>(self->GetDefaultItem());
            if (button && button->IsShown() && button->IsEnabled())
                Press(*button);
            else
                event.Skip();
        });
    }
    if (firstField) {
        wxWeakRef<wxWindow> field(firstField);
        wxTopLevelWindow* self = &window;
        window.Bind(wxEVT_SHOW, [self, field](wxShowEvent& event) {
            event.Skip();
            if (!event.IsShown())
                return;
            self->CallAfter([field] {
                if (field && field->IsShownOnScreen() && field->IsEnabled())
                    field->SetFocus();
            });
        });
    }
}

} // namespace kestro::widgets
