// Helpers for window tests: pump the event loop until a condition holds, and save screenshots.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;

namespace kestro::test {

// Runs the event loop until cond() is true or timeoutMs passes; returns cond().
bool PumpUntil(const std::function<bool()> &cond, int timeoutMs = 3000);
// Runs pending events for about ms milliseconds.
void Pump(int ms = 50);
// Writes a PNG of the window (with its frame contents) to $KESTRO_SCREENSHOT_DIR/<name>.png.
// Returns the path written, empty when no folder is set or the capture failed.
wxString SaveScreenshot(wxWindow *window, const wxString &name);

} // namespace kestro::test
