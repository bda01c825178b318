// Any text through the label layout, the list-box columns and the text block: texts come from the
// server and from files, so no text may crash or hang the layout.
//
// Input layout: byte 0 the wrap width (0..255, 255 meaning -1), byte 1 the flags (bit 0 wrap, bits 1-2
// the alignment), bytes 2..7 three column pairs (advance, alignment code), the rest UTF-8 text.
#include <cstddef>
#include <cstdint>

#include "../../tests/widgets/fakesurface.h"
#include "widgets/markup.h"
#include "widgets/textblock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    const int width = data[0] == 255 ? -1 : data[0];
    const bool wrap = data[1] & 1;
    static const long styles[] = {0, 0x100, 0x200, 0x900};
    const long style = styles[(data[1] >> 1) & 3];
    static const int alignments[] = {0, 0x100, 0x200, 0x900, 0xF00, -1, 2304, 512};
    ColumnSpecs columns;
    for (int i = 0; i < 3; ++i)
        columns.emplace_back(static_cast<int8_t>(data[2 + 2 * i]), alignments[data[3 + 2 * i] & 7]);
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data + 8), size - 8);

    kestro::test::FakeSurface surface;
    kestro::widgets::LabelLayout(surface, wrap, style).DrawLabelText(text, width);
    kestro::widgets::LabelLayout::DrawColumns(surface, text, &columns, 2, 0);

    TextBlock block(surface);
    block.SetText(text, width);
    block.Draw(0, 0, wxALIGN_CENTER);
    return 0;
}
