// The keys a member expects in a dialog, and in a frame that works as one: Escape acts as its
// Cancel, No or Close button (or closes a frame that has none), Enter as its default button, and the
// first field to fill in has the keyboard when it opens.
#pragma once

#include <wx/defs.h>

class wxTopLevelWindow;
class wxWindow;

namespace kestro::widgets {

// escapeId: the button Escape presses (while it is shown and enabled); wxID_NONE leaves Escape
// alone; wxID_ANY closes the window as its close box does. defaultId: the default button
// (wxID_NONE: unchanged). Enter presses the window's default button wherever the keyboard is,
// unless the control there uses Enter itself (a button presses itself, a text of several lines or
// one that asked for Enter keeps it): a check box does not tick, a choice does not open its list.
// firstField: the control that gets the keyboard each time the window is shown (null: unchanged).
void UseDialogKeys(wxTopLevelWindow& window, wxWindowID escapeId, wxWindowID defaultId = wxID_NONE,
                   wxWindow* firstField = nullptr);

} // namespace kestro::widgets
