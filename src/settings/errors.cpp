/*
 * Turns an error into one line of text and passes it first to the system message sink, if there is
 * one, and then to the debug log. The Raise overloads for codes and exceptions build a message and
 * end in the overload with two strings. Exceptions thrown while the line is sent or logged are
 * swallowed there.
 */
#include "settings/errors.h"

#include "settings/appservices.h"

#include <wx/log.h>

wxString ErrorText(int32_t code)
{
    switch (code) {
    case 2001:
        return "The server received a bid for a player that wasn't supposed to bid.";
    case 2002:
        return "The client received a bid for a player that wasn't supposed to bid.";
    case 2003:
        return "The client received an illegal bid.";
    case 2005:
        return "The client received a card for a player that wasn't supposed to play.";
    case 2006:
        return "The client received an illegal play.";
    case 2007:
        return "Unknown case in construction.";
    case 2008:
        return "The client received unexpected data.";
    case 2009:
        return "Invalid card.";
    case 2010:
        return "The client received a command but is in offline mode.";
    default:
        return "Unknown error.";
    }
}

void SendErrorToServer(const wxString& text)
{
    try {
        if (SystemMessageSink* sink = GetSystemMessageSink())
            sink->SystemMessage("ERROR: " + text);
    } catch (...) {
        // Reporting must never throw; the debug log keeps the line.
    }
}

void Raise(const wxString& where, const wxString& message)
{
    try {
        const wxString text = wxString::Format("Kestrovane error in %s (%s)", where, message);
        SendErrorToServer(text);
        wxLogDebug("%s", text);
    } catch (...) {
    }
}

// No separator is added, so extra must bring its own leading blank.
void Raise(const wxString& where, int32_t code, const wxString& extra)
{
    Raise(where, ErrorText(code) + extra);
}

void Raise(const wxString& where, const std::exception& e)
{
    try {
        const char* what = e.what();
        wxString text = wxString::FromUTF8(what ? what : "");
        // FromUTF8 gives an empty text for bytes that are not valid UTF-8. Latin-1 accepts every
        // byte, so the description is still reported.
        if (text.empty() && what && *what)
            text = wxString(what, wxConvISO8859_1);
        Raise(where, text);
    } catch (...) {
    }
}
