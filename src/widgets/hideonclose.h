// Secondary windows that outlive their close box.
#pragma once

class wxFrame;

namespace kestro::widgets {

// The frame is hidden, not destroyed, by a close that can be vetoed; a close that cannot (the
// program's end) destroys it.
void HideOnClose(wxFrame* frame);

} // namespace kestro::widgets
