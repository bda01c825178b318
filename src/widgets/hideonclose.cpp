/*
 * Binds a close handler that vetoes and hides, or skips the event so that default handling goes
 * on.
 */
#include "widgets/hideonclose.h"

#include <wx/frame.h>

namespace kestro::widgets {

void HideOnClose(wxFrame* frame)
{
    frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            frame->Hide();
        } else {
            event.Skip();
        }
    });
}

} // namespace kestro::widgets
