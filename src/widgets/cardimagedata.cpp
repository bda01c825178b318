/*
 * Gathers the card pictures compiled in as XPM text and turns such text into images. The tables
 * hold only pointers, so nothing is decoded until Decode is called. Decode reads the plain form
 * directly: one character per pixel and six-digit hex colours. Whenever the data departs from that
 * form, it drops its own work and hands the whole picture to the XPM reader of wxImage.
 */
#include "widgets/cardimagedata.h"

#include <cstdio>
#include <cstring>

#include "resources/cards/back_emblem_0.xpm"
#include "resources/cards/back_emblem_1.xpm"
#include "resources/cards/back_emblem_2.xpm"
#include "resources/cards/face_atlas_0.xpm"
#include "resources/cards/face_atlas_1.xpm"
#include "resources/cards/face_atlas_2.xpm"
#include "resources/cards/index_en_0.xpm"
#include "resources/cards/index_en_1.xpm"
#include "resources/cards/index_en_2.xpm"
#include "resources/cards/index_nl_0.xpm"
#include "resources/cards/index_nl_1.xpm"
#include "resources/cards/index_nl_2.xpm"
#include "resources/cards/link_icon_18x7.xpm"
#include "resources/cards/link_icon_21x8.xpm"
#include "resources/cards/link_icon_36x14.xpm"
#include "resources/cards/link_icon_42x16.xpm"
#include "resources/cards/suit_strip_0.xpm"
#include "resources/cards/suit_strip_1.xpm"
#include "resources/cards/suit_strip_2.xpm"
#include "resources/cards/suit_strip_3.xpm"
#include "resources/cards/suit_strip_4.xpm"
#include "resources/cards/suit_strip_5.xpm"
#include "resources/cards/suit_strip_6.xpm"

namespace cardimagedata {

const Xpm kSymbolStrips[7] = {suit_strip_0_xpm, suit_strip_1_xpm, suit_strip_2_xpm, suit_strip_3_xpm,
                              suit_strip_4_xpm, suit_strip_5_xpm, suit_strip_6_xpm};
const Xpm kFaceAtlases[3] = {face_atlas_0_xpm, face_atlas_1_xpm, face_atlas_2_xpm};
const Xpm kIndexEnglish[3] = {index_en_0_xpm, index_en_1_xpm, index_en_2_xpm};
const Xpm kIndexDutch[3] = {index_nl_0_xpm, index_nl_1_xpm, index_nl_2_xpm};
const Xpm kBackEmblems[3] = {back_emblem_0_xpm, back_emblem_1_xpm, back_emblem_2_xpm};
const Xpm kLinkIcons[4] = {link_icon_18x7_xpm, link_icon_21x8_xpm, link_icon_36x14_xpm, link_icon_42x16_xpm};

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// Works in three passes over the strings: the header, the colour lines, then the pixel rows.
wxImage Decode(Xpm data)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // One character per pixel means at most 256 colours, which is what the table below can hold.
    if (!data || std::sscanf(data[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || perPixel != 1 ||
        width <= 0 || height <= 0 || colours <= 0 || colours > 256)
        return wxImage(data);
    // A colour line: the pixel's character, blanks, "c", blanks, "#RRGGBB".
    int table[256];
    // Minus one marks a character that no colour line defines; a pixel using it sends the picture
    // to the general reader.
    for (int& entry : table)
        entry = -1;
    for (int i = 1; i <= colours; ++i) {
        const char* line = data[i];
        const unsigned char key = static_cast<unsigned char>(line[0]);
        // The search starts behind the key, since the key itself may be the letter c.
        const char* spec = std::strstr(line + 1, "c #");
        // Nine characters are "c #" and six digits. A named colour or None, which means
        // transparent, fails here and is left to wxImage.
        if (!spec || std::strlen(spec) != 9)
            return wxImage(data);
        int rgb = 0;
        for (int d = 3; d < 9; ++d) {
            const int digit = HexDigit(spec[d]);
            if (digit < 0)
                return wxImage(data);
            // Builds the number digit by digit: "1A" gives 1, then 1 * 16 + 10 = 26.
            rgb = rgb * 16 + digit;
        }
        table[key] = rgb;
    }
    // The pixels are not cleared first, because the loop writes each one before the image is
    // returned.
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        // Rows follow the header and the colour lines, so with 4 colours the first row is data[5].
        const char* row = data[colours + 1 + y];
        // A shorter row would let the loop below read past its end.
        if (std::strlen(row) != static_cast<size_t>(width))
            return wxImage(data);
        for (int x = 0; x < width; ++x) {
            // Plain char may be signed; the cast keeps characters above 127 from giving a negative
            // index.
            const int rgb = table[static_cast<unsigned char>(row[x])];
            if (rgb < 0)
                return wxImage(data);
            *out++ = static_cast<unsigned char>(rgb >> 16);
            *out++ = static_cast<unsigned char>(rgb >> 8);
            *out++ = static_cast<unsigned char>(rgb);
        }
    }
    return image;
}

} // namespace cardimagedata
