#include "widgets/splitterpaint.h"

#include <wx/dcclient.h>
#include <wx/splitter.h>

namespace kestro::widgets {

void PaintSashOnlyWhenExposed(wxSplitterWindow *splitter)
{
    splitter->Bind(wxEVT_PAINT, [splitter](wxPaintEvent &event) {
        if (!splitter->IsSplit() || splitter->HasFlag(wxSP_3DBORDER)) {
            event.Skip();
            return;
        }
        const wxSize client = splitter->GetClientSize();
        const int position = splitter->GetSashPosition();
        const int slack = splitter->GetBorderSize() + 2;
        wxRect sash = splitter->GetSplitMode() == wxSPLIT_VERTICAL
                          ? wxRect(position, 0, splitter->GetSashSize(), client.y)
                          : wxRect(0, position, client.x, splitter->GetSashSize());
        sash.Inflate(slack);
        if (splitter->GetUpdateRegion().Contains(sash) != wxOutRegion) {
            event.Skip();
            return;
        }
        wxPaintDC nothingToPaint(splitter);
    });
}

} // namespace kestro::widgets
