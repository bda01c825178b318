/*
 * Translates the MB_ bits to the toolkit's message box and its answer back to a single MB_ bit.
 */
#include "app/appmessage.h"

#include <wx/msgdlg.h>

int LeastCommittalButton(int buttons)
{
    // Cancel comes before No, so closing a box that has both counts as Cancel.
    if (buttons & MB_CANCEL)
        return MB_CANCEL;
    if (buttons & MB_NO)
        return MB_NO;
    return MB_OK;
}

int ShowAppMessage(const wxString& text, const wxString& caption, int buttons, wxWindow* parent, int defaultButtons)
{
    if ((buttons & (MB_YES | MB_OK | MB_NO | MB_CANCEL)) == 0)
        buttons |= MB_OK;
    long style = 0;
    // Yes and No come as a pair: either bit shows both, unless MB_OK is set too.
    if (buttons & MB_OK)
        style |= wxOK;
    else if (buttons & (MB_YES | MB_NO))
        style |= wxYES_NO;
    if (buttons & MB_CANCEL)
        style |= wxCANCEL;
    if (buttons & MB_ICON_QUESTION)
        style |= wxICON_QUESTION;
    // No is preselected unless the defaults hold MB_YES: 6 (2 + 4) does, 4 does not.
    if ((style & wxYES_NO) && !(defaultButtons & MB_YES))
        style |= wxNO_DEFAULT;
    wxMessageDialog dialog(parent, text, caption, style);
    switch (dialog.ShowModal()) {
    case wxID_YES:
        return MB_YES;
    case wxID_NO:
        return MB_NO;
    case wxID_OK:
        return (buttons & MB_OK) ? MB_OK : LeastCommittalButton(buttons);
    default:
        return LeastCommittalButton(buttons);
    }
}
