#pragma once
// The program's message box as the application layer calls it: buttons by bit (Yes 2, OK 4, No 8,
// Cancel 16, question icon 0x400), the pressed button's bit as the answer. A box closed by other
// means answers with the least committal button shown (Cancel, else No, else OK); without any
// button bit it shows OK.
#include <wx/string.h>

class wxWindow;

enum MessageButton
{
    MB_YES = 2,
    MB_OK = 4,
    MB_NO = 8,
    MB_CANCEL = 16,
    MB_ICON_QUESTION = 0x400,
};

int ShowAppMessage(const wxString& text, const wxString& caption, int buttons, wxWindow* parent, int defaultButtons);
// The answer of a box with these buttons that was closed without pressing one.
int LeastCommittalButton(int buttons);
