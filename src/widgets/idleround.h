// The idle round that follows every wake-up of the program, down the windows shown only, and the
// wake-ups that need none.
#pragma once

namespace kestro::widgets {

// Gives every shown top-level window, and every shown window inside it, its idle processing: the
// toolkit's own (a window shown meanwhile is put on the screen, a list laid out again) and the
// idle event where the window asks for it. A hidden window and everything it holds are passed
// over until shown: they have nothing to show and, while hidden, nothing to do. The walk down the
// whole tree of windows, most of them hidden, was most of what a wake-up for nothing (the
// keep-alive) cost. True when a window asks for more idle time.
bool SendIdleToShownWindows();

// A quiet wake-up is one whose every event changed nothing the windows show (the keep-alive sent,
// its answer read): the windows then have nothing to do in the idle round. WatchForQuietWakes
// starts counting the events handled and those that come from the display; the handler of an
// event that changed nothing says so with DeclareQuietEvent. TakeQuietWake tells whether, since it
// was last called, at least one event was handled, each was declared quiet, and nothing came from
// the display; it starts the count again. Without the watch every wake-up counts as busy.
void WatchForQuietWakes();
void StopWatchingForQuietWakes();
void DeclareQuietEvent();
bool TakeQuietWake();

} // namespace kestro::widgets
