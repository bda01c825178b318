#pragma once
// The built-in pictures of cards and suit symbols (the card image store, SuitSymbols), as XPM data (drawn by tools/cardgen/cardgen.py).

#include <wx/image.h>

namespace cardimagedata {

using Xpm = const char* const*;

// Suit symbol masks by text size level 0..6.
extern const Xpm kSymbolStrips[7];
// Centre pictures by card size index 0..2.
extern const Xpm kFaceAtlases[3];
// Corner indices by card size index, English and Dutch rank letters.
extern const Xpm kIndexEnglish[3];
extern const Xpm kIndexDutch[3];
// The emblem laid over the card backs, by card size index.
extern const Xpm kBackEmblems[3];
// Link icons: 18 x 7, 21 x 8, 36 x 14, 42 x 16.
extern const Xpm kLinkIcons[4];

// The picture of the data, as wxImage(data) gives it. Pictures with one character a pixel and
// colours as #RRGGBB (all of the above) are read directly, many times faster than the toolkit's
// general reader; any other goes to the toolkit.
wxImage Decode(Xpm data);

} // namespace cardimagedata
