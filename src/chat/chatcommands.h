#pragma once
// The slash commands of the main window's chat line for users with a raised privilege level.
#include <wx/string.h>

class ChatMainWindow;

// The command word (lower case, the text after "/" up to the first blank) and the arguments
// (everything after that blank, unchanged).
void SplitChatCommand(const wxString& line, wxString& word, wxString& arguments);

// Carries out the command of the raw line for the own user's privilege level at this moment;
// true when it was a command of that level (the line is then not sent as chat).
bool HandleChatCommand(ChatMainWindow& window, const wxString& line);
