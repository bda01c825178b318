/*
 * Turns the built-in XPM icons into the window's icon bundle. DecodeIconImage reads the header,
 * then the colour lines into a table, then the pixel rows through that table, and gives up with an
 * invalid image at the first thing it does not understand. MakeWindowIcons then falls back to the
 * toolkit's own reader for that icon.
 */
#include "app/appicons.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/bitmap.h>
#include <wx/icon.h>

#include "resources/kestrovane_icon_16.xpm"
#include "resources/kestrovane_icon_32.xpm"
#include "resources/kestrovane_icon_48.xpm"

namespace {

// The value of two or four hexadecimal digits as a byte: the leading two.
unsigned char HexChannel(const char* text, int digits)
{
    // Callers pass 2 or 4 digits, so the fifth byte stays zero and ends the text. "FF80" reads as
    // 0xFF80 and is shifted by 8 bits to 0xFF; two digits are not shifted.
    char buffer[5] = {};
    std::memcpy(buffer, text, static_cast<std::size_t>(digits));
    return static_cast<unsigned char>(std::strtoul(buffer, nullptr, 16) >> (4 * (digits - 2)));
}

} // namespace

wxImage DecodeIconImage(const char* const* xpm)
{
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // The pointer does not tell how many strings follow: there must be 1 + colours + height of
    // them.
    if (!xpm || std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
        height <= 0 || colours <= 0 || perPixel < 1 || perPixel > 2)
        return wxImage();
    // A pixel's one or two characters index the table straight; -1 for none given.
    std::vector<int> index(perPixel == 1 ? 256 : 65536, -1);
    // The unsigned casts keep characters above 127 from giving a negative index. The pair "ab"
    // gives 97 * 256 + 98 = 24930.
    const auto key = [perPixel](const char* pixel) {
        const auto first = static_cast<unsigned char>(pixel[0]);
        return perPixel == 1 ? first : first * 256 + static_cast<unsigned char>(pixel[1]);
    };
    struct Rgb {
        unsigned char r, g, b;
    };
    std::vector<Rgb> table(static_cast<std::size_t>(colours));
    std::vector<bool> clear(static_cast<std::size_t>(colours), false);
    bool anyClear = false;
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        if (std::strlen(line) < static_cast<std::size_t>(perPixel))
            return wxImage();
        index[static_cast<std::size_t>(key(line))] = i;
        // The search starts after the pixel's own characters, as these may themselves be a space
        // and a "c". A tab before the "c" is not matched and ends in an invalid image.
        const char* value = std::strstr(line + perPixel, " c ");
        if (!value)
            return wxImage();
        value += 3;
        while (*value == ' ' || *value == '\t')
            ++value;
        if (std::strncmp(value, "None", 4) == 0 || std::strncmp(value, "none", 4) == 0) {
            clear[static_cast<std::size_t>(i)] = true;
            anyClear = true;
            continue;
        }
        // Counts the digits after "#": 6 make two a channel, 12 make four.
        std::size_t length = 0;
        while (value[0] == '#' && std::isxdigit(static_cast<unsigned char>(value[1 + length])))
            ++length;
        if (value[0] != '#' || (length != 6 && length != 12))
            return wxImage();
        const int digits = static_cast<int>(length / 3);
        table[static_cast<std::size_t>(i)] = {HexChannel(value + 1, digits), HexChannel(value + 1 + digits, digits),
                                              HexChannel(value + 1 + 2 * digits, digits)};
    }
    // The clear pixels take a colour no other pixel has; the image's mask is that colour.
    Rgb mask{0, 0, 0};
    if (anyClear) {
        // Tries colours upwards from black. With black and (0, 0, 1) taken by opaque entries, the
        // mask becomes (0, 0, 2).
        for (;;) {
            bool used = false;
            for (int i = 0; i < colours; ++i)
                if (!clear[static_cast<std::size_t>(i)] && table[static_cast<std::size_t>(i)].r == mask.r &&
                    table[static_cast<std::size_t>(i)].g == mask.g && table[static_cast<std::size_t>(i)].b == mask.b)
                    used = true;
            if (!used)
                break;
            // Counts like an odometer: blue wraps from 255 to 0 and carries into green, then red.
            // All three wrap only when no colour is free.
            if (++mask.b == 0 && ++mask.g == 0 && ++mask.r == 0)
                return wxImage();
        }
        for (int i = 0; i < colours; ++i)
            if (clear[static_cast<std::size_t>(i)])
                table[static_cast<std::size_t>(i)] = mask;
    }
    // The pixels are left unset, as the loop below writes each one or drops the image.
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // A row may be longer than needed, and the rest is ignored; 32 pixels of two characters
        // need 64.
        if (std::strlen(row) < static_cast<std::size_t>(width * perPixel))
            return wxImage();
        for (int x = 0; x < width; ++x, out += 3) {
            const int found = index[static_cast<std::size_t>(key(row + x * perPixel))];
            if (found < 0)
                return wxImage();
            const Rgb& colour = table[static_cast<std::size_t>(found)];
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
        }
    }
    // An icon without clear entries gets no mask, so black in it stays opaque.
    if (anyClear)
        image.SetMaskColour(mask.r, mask.g, mask.b);
    return image;
}

wxIconBundle MakeWindowIcons()
{
    wxIconBundle bundle;
    for (const char* const* xpm : {kestrovane_icon_48, kestrovane_icon_32, kestrovane_icon_16}) {
        const wxImage image = DecodeIconImage(xpm);
        wxIcon icon;
        if (image.IsOk())
            icon.CopyFromBitmap(wxBitmap(image));
        else
            icon = wxIcon(xpm);
        bundle.AddIcon(icon);
    }
    return bundle;
}
