// Room for text: where a window's fixed sizes cannot hold its text in this desktop's fonts (or in
// the chosen language), the text wins.
#pragma once

class wxWindow;
class wxListCtrl;

namespace kestro::widgets {

// Widens every column of a report list that is narrower than its heading (hidden columns of
// width 0 stay hidden).
void FitColumnsToHeadings(wxListCtrl& list);

// Makes room for the text of a window built with fixed sizes: every button gets at least the size
// that holds its label, every list its headings (FitColumnsToHeadings), and a top-level window at
// least the client size its controls need, as its minimum and, when smaller, as its size. Call it
// once the captions are loaded.
void MakeRoomForText(wxWindow& window);

} // namespace kestro::widgets
