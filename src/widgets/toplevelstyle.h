// Window styles for top-level windows (frames and dialogs) as they read on a GTK desktop.
//
// The style numbers the windows are created with were chosen with another desktop in mind. On GTK a
// top-level window with a simple border or no border gets no decorations at all (no title bar, no
// close box), "stay on top" keeps it above every other program, and a tool window becomes a utility
// window that stays above all the program's other windows. Every frame and dialog passes its style
// through TopLevelStyleForGtk before the toolkit creates it, so each one has a title bar while
// keeping what its style asks for: close box, resizing, floating on its parent, no task-bar entry
// (also for a tool window).
#pragma once

namespace kestro::widgets {

// What a top-level style asks for, named.
struct TopLevelFlags {
    bool caption = true;   // a title bar (always: a window without one cannot be moved or closed)
    bool closeBox = false; // a close box in the title bar
    bool minimizeBox = false;
    bool maximizeBox = false;
    bool resizable = false;     // a border that resizes the window
    bool floatOnParent = false; // kept above its parent window only (also what "stay on top" asks)
    bool toolWindow = false;    // a small utility window (on GTK: only without a task-bar entry)
    bool noTaskbarEntry = false;
};

// Reads a style number into named flags.
TopLevelFlags ReadTopLevelStyle(long style);
// The toolkit style that gives these flags on GTK; bits of the original style that are not about the
// frame (tab traversal, clipping children, ...) are kept from `keep`.
long GtkStyleOf(const TopLevelFlags& flags, long keep = 0);
// The one call every frame and dialog makes: a style number translated for GTK.
long TopLevelStyleForGtk(long style);

} // namespace kestro::widgets
