#include "widgets/dialogkeys.h"

#include <wx/button.h>
#include <wx/dialog.h>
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
