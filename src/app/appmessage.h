#pragma once
// The bits of the program's message box (widgets/messagedialog.h: ShowMessage).
enum MessageButton {
    MB_YES = 2,
    MB_OK = 4,
    MB_NO = 8,
    MB_CANCEL = 16,
    MB_ICON_QUESTION = 0x400,
};
