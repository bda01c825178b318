#include "widgets/splitterpaint.h"

#include <wx/dcclient.h>
#include <wx/splitter.h>

namespace kestro::widgets {

void PaintSashOnlyWhenExposed(wxSplitterWindow* splitter)
{
    splitter->Bind(wxEVT_PAINT, [splitter](wxPaintEvent& event) {
        if (!splitter->IsSplit() || splitter->HasFlag(wxSP_3DBORDER)) {
            event.Skip();
            return;
        }
        const wxSize client = splitter->GetClientSize();
        const int position = splitter->GetSashPosition();
        // Drawing is clipped to the area to paint: a sash outside it would not change on the
        // screen, even where the area borders on it (a pane's repaint).
        const wxRect sash = splitter->GetSplitMode() == wxSPLIT_VERTICAL
                                ? wxRect(position, 0, splitter->GetSashSize(), client.y)
                                : wxRect(0, position, client.x, splitter->GetSashSize());
        if (splitter->GetUpdateRegion().Contains(sash) != wxOutRegion) {
            event.Skip();
            return;
        }
#ifdef __WXMSW__
        // There a paint handler validates what it was asked to paint with its drawing context.
        wxPaintDC nothingToPaint(splitter);
#endif
    });
}

} // namespace kestro::widgets
