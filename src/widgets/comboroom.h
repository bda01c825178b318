// Room for the text of an editable combo box: what the box needs beside the text it shows.
#pragma once

class wxComboBox;

namespace kestro::widgets {

// The width of an editable combo box beyond the text its field shows: the field's frame and padding
// and the drop-down button, as the toolkit lays the box out now. A text this much narrower than
// the box shows whole. Before the box has its place, the toolkit's own estimate.
int ComboBoxFrameWidth(wxComboBox& box);

} // namespace kestro::widgets
