// Asking for the member's attention from a window that is not in front (the task bar entry or the
// window's title flashes, as the desktop shows an urgent window).
#pragma once

class wxTopLevelWindow;

namespace kestro::widgets {

// Marks the window as wanting attention until the member comes to it. Safe from any handler: it
// runs no events of its own and needs no running event loop. Nothing happens for an active
// window or one that is not shown.
void RequestAttention(wxTopLevelWindow* window);
// Whether the window is marked so (cleared when the member comes to the window).
bool IsAskingForAttention(const wxTopLevelWindow* window);

} // namespace kestro::widgets
