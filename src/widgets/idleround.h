// The idle round that follows every wake-up of the program, down the windows shown only.
#pragma once

namespace kestro::widgets {

// Gives every shown top-level window, and every shown window inside it, its idle processing: the
// toolkit's own (a window shown meanwhile is put on the screen, a list laid out again) and the
// idle event where the window asks for it. A hidden window and everything it holds are passed
// over until shown: they have nothing to show and, while hidden, nothing to do. The walk down the
// whole tree of windows, most of them hidden, was most of what a wake-up for nothing (the
// keep-alive) cost. True when a window asks for more idle time.
bool SendIdleToShownWindows();

} // namespace kestro::widgets
