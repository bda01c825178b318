// The one cleaning point for the names and texts the server sends that the program shows: in a
// title, a list, the chat, a message box or any other window. The handlers read such fields with
// MessageTokenizer::GetName, GetLine and GetLines, which clean them here. The cleaned name is also
// the one the program keys its members and tables by; a name it sends back goes out as the server
// knows it (ServerNameOf).
#pragma once

#include <cstddef>

#include <wx/string.h>

enum class ServerText {
    Name,  // a member's name (also a table's, which is its host's)
    Line,  // a text of one line: a table label, a tournament's, a club's or an activity's name
    Lines, // a text that may have several lines: a chat line, a notice, a description
};

// The longest each kind is shown, in characters; a longer one is cut and ends in an ellipsis.
constexpr size_t MAX_SERVER_NAME_CHARS = 64;
constexpr size_t MAX_SERVER_LINE_CHARS = 256;
constexpr size_t MAX_SERVER_LINES_CHARS = 4096;

// Removes the control characters (C0, DEL, C1; a text of several lines keeps its tabs and line
// feeds), replaces each character that changes the direction of what follows (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069) by U+FFFD, so that it shows and reorders nothing,
// and bounds the length. Unicode's other format characters (zero-width ones, the soft hyphen, the
// byte-order mark, tags, ...) and the line and paragraph separators U+2028 and U+2029 never reach
// the screen: a text drops them (a text of several lines breaks its line at a separator), and a
// name shows each of them as U+FFFD, as it does a filler, a variation selector, a space other than
// the plain one and a plain space at either end or after another, so that two names never differ
// only by what cannot be seen. A text that needs none of it is left as it is.
void CleanServerText(wxString& text, ServerText kind);
wxString CleanedServerText(const wxString& text, ServerText kind);

// A name whose cleaning changed it is remembered by its cleaned form, so that a command naming that
// member or table (CommandBody::Name) gives the server back the name it sent. At most
// MAX_REMEMBERED_SERVER_NAMES are kept, the oldest forgotten first; a name longer than
// MAX_REMEMBERED_SERVER_NAME_CHARS (far longer than any member's) is not kept. Two names that clean
// to the same text are one member to the program: the later one is given back.
constexpr size_t MAX_REMEMBERED_SERVER_NAMES = 512;
constexpr size_t MAX_REMEMBERED_SERVER_NAME_CHARS = 256;
// The name as the server sent it, for a name the program shows; any other text is given back as it is.
wxString ServerNameOf(const wxString& shown);
void ForgetServerNames();
