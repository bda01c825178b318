// The base of the program's dialogs: what each of them would otherwise repeat. The window is made
// in the program's way (CreateDialogWindow), the two-stage construction runs its steps in one order,
// and the keys follow one rule: Enter presses the default button, Escape the Cancel or No button,
// and the keyboard starts on a button or on the first field to fill. A dialog whose answer can cost
// the member something (leaving a game) makes its safe answer the default.
#pragma once

#include <wx/dialog.h>

namespace kestro::widgets {

class DialogBase : public wxDialog
{
public:
    // The steps of the two-stage construction, in the order Create runs them.
    virtual void CreateControls() = 0;
    virtual void LoadCaptions() {}
    virtual void UpdateGUI() {}

    // What the close box answers: the same as Escape, through its button's own handler; or the
    // toolkit's cancel code (wxID_CANCEL), for a dialog whose opener takes a close apart from its
    // Cancel button.
    enum class CloseBox { AsEscape, ToolkitCancel };

    // escapeId: the button Escape presses (wxID_ANY: the close box closes the dialog); defaultId: the
    // button Enter presses, wherever the keyboard is unless the control there uses Enter itself (a
    // button, a text of several lines); firstFocus: the control with the keyboard whenever the dialog
    // shows.
    void SetDialogKeys(wxWindowID escapeId, wxWindowID defaultId = wxID_NONE, wxWindow* firstFocus = nullptr,
                       CloseBox closeBox = CloseBox::AsEscape);

protected:
    // Only the window, in the program's font and with its events kept inside it.
    bool CreateDialogWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style);
    // The whole construction: the window, CreateControls, the size its sizer needs, LoadCaptions,
    // UpdateGUI, room for the texts in this desktop's fonts, then centred once the size is final
    // (centred before the captions make it larger, its buttons could lie below the screen's edge).
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                      long style);
    // The first steps only, for a dialog that loads its captions and sizes itself in its own way:
    // the window, CreateControls, the size its sizer needs, centred on its parent.
    bool CreateFittedDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style);

private:
    void OnCloseBox(wxCloseEvent& event);
    wxWindowID closeId = wxID_NONE;

    wxDECLARE_ABSTRACT_CLASS(DialogBase);
};

} // namespace kestro::widgets
