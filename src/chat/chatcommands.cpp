/*
 * Splits a chat line into a command word and arguments and carries it out if the own user's
 * privilege level allows. Administrator commands are tried first, then the level is checked again
 * for the staff commands; false means that the line was no command for this user.
 */
#include "chat/chatcommands.h"

#include "chat/chatmainwindow.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/errors.h"

void SplitChatCommand(const wxString& line, wxString& word, wxString& arguments)
{
    // The slash is optional: "/Label Table 1" gives "label" and "Table 1", while "key" and "/key"
    // both give "key" with empty arguments.
    const wxString rest = line.StartsWith("/") ? line.Mid(1) : line;
    const int blank = rest.Find(' ');
    if (blank == wxNOT_FOUND) {
        word = rest.Lower();
        arguments.clear();
    } else {
        word = rest.Left(blank).Lower();
        arguments = rest.Mid(blank + 1);
    }
}

bool HandleChatCommand(ChatMainWindow& window, const wxString& line)
{
    wxString word;
    wxString arguments;
    SplitChatCommand(line, word, arguments);

    const User* own = ModelOwnUser();
    // Without an own user the level counts as 0.
    const int level = own ? own->privilegeLevel : 0;

    if (level >= PRIVILEGE_ADMINISTRATOR) {
        if (word == "symbols") {
            window.ShowSymbolTest();
            return true;
        }
        if (word == "error") {
            Raise("Chat", arguments);
            DisplayNotice(window, "Error '\\1' raised.", arguments);
            return true;
        }
    }
    // Below staff level even a known word such as "key" is left to the caller as ordinary text.
    if (level < PRIVILEGE_STAFF)
        return false;
    if (word == "label") {
        if (g_serverCommand)
            g_serverCommand->ChangeLabel(arguments);
        return true;
    }
    if (word == "log") {
        if (g_serverCommand)
            g_serverCommand->SystemMessage(arguments);
        DisplayNotice(window, "'\\1' logged to the server.", arguments);
        return true;
    }
    if (word == "ident") {
        window.ShowIdentity(arguments);
        return true;
    }
    if (word == "key") {
        bool on = false;
        // Without a configuration nothing is switched and the notice reports "off".
        if (CConfig* config = GetConfig()) {
            config->PlayByKeyboard = !config->PlayByKeyboard;
            on = config->PlayByKeyboard;
        }
        DisplayNotice(window, "Keyboard bid / play commands are now [\\1].", on ? "on" : "off");
        return true;
    }
    return false;
}
