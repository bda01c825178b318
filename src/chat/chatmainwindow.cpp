/*
 * Holds the single pointer through which chat code reaches the main window, null until
 * SetChatMainWindow installs one; nothing here deletes the window it points to.
 */
#include "chat/chatmainwindow.h"

ChatMainWindow::~ChatMainWindow() = default;

void DisplayNotice(ChatMainWindow& window, const wxString& text, const wxString& a1)
{
    window.DisplayMessage(MESSAGE_MODE_NOTICE, text, a1);
}

namespace {
ChatMainWindow* g_chatMainWindow = nullptr;
}

ChatMainWindow* GetChatMainWindow()
{
    return g_chatMainWindow;
}

ChatMainWindow* SetChatMainWindow(ChatMainWindow* window)
{
    ChatMainWindow* old = g_chatMainWindow;
    g_chatMainWindow = window;
    return old;
}
