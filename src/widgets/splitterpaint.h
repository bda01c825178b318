// Splitter windows that paint only when their sash is in the area to paint.
#pragma once

class wxSplitterWindow;

namespace kestro::widgets {

// The toolkit's splitter draws its sash on every paint, and every repaint of a pane (a line
// added to the message history, a list refreshed) paints the splitters around it too. With this,
// a paint that does not reach the sash leaves it as it is.
void PaintSashOnlyWhenExposed(wxSplitterWindow* splitter);

} // namespace kestro::widgets
