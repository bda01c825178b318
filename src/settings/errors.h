#pragma once
// Error reporting: one line to the server's log (while a ServerCommand exists) and to the debug log.
#include <wx/string.h>

#include <cstdint>
#include <exception>

// The fixed error codes.
enum ErrorCode : int32_t {
    ERROR_BID_NOT_EXPECTED_SERVER = 2001,
    ERROR_BID_NOT_EXPECTED = 2002,
    ERROR_ILLEGAL_BID = 2003,
    ERROR_PLAY_NOT_EXPECTED = 2005,
    ERROR_ILLEGAL_PLAY = 2006,
    ERROR_UNKNOWN_CASE = 2007,
    ERROR_UNEXPECTED_DATA = 2008,
    ERROR_INVALID_CARD = 2009,
    ERROR_OFFLINE_COMMAND = 2010,
};

// The text of an error code; "Unknown error." for a code without one.
wxString ErrorText(int32_t code);

// "Kestrovane error in <where> (<message>)" to the server's log and the debug log. Never throws.
void Raise(const wxString& where, const wxString& message);
// The message is ErrorText(code) followed directly by extra.
void Raise(const wxString& where, int32_t code, const wxString& extra);
// The message is the exception's description.
void Raise(const wxString& where, const std::exception& e);

// "ERROR: " + text as a system message while the one ServerCommand exists; otherwise nothing.
void SendErrorToServer(const wxString& text);
