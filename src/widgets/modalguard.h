#pragma once
// Modal dialogs whose owner a server message can close (going offline closes the identity, chat and
// result windows; a record's removal closes its window). A dialog runs a nested event loop; were its
// owner destroyed meanwhile, the dialog would be freed under its own loop.
class wxDialog;
class wxWindow;

namespace kestro::widgets {

// Runs dialog->ShowModal(). A close of the top-level window that holds the dialog, while the dialog
// runs, ends the dialog (and every dialog opened from it) with wxID_CANCEL first; the close itself is
// carried out once the dialog's loop has returned, so neither window is freed under a running loop.
// Returns wxID_CANCEL when that happened, else the dialog's own code. The caller still checks its own
// weak references afterwards: the owner is on its way out once this returns wxID_CANCEL that way.
int RunModal(wxDialog* dialog);

// True when the window is null, destroyed or on its way out (scheduled for destruction, or its close
// waits for a modal dialog it holds): nothing more is shown in it or asked from it.
bool IsGone(const wxWindow* window);

} // namespace kestro::widgets
