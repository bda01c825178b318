#pragma once
// CardImageStore: every bitmap that shows a card or a suit, drawn once from the built-in pictures:
// the 52 faces in three sizes and the four-colour variants, one back per size, the suit symbols at
// seven text sizes for inline use, and the link icon. Only the link icons are drawn at start-up;
// everything else when it is first asked for: a face alone (the card pictures of a size decoded
// with its first face), a back alone, the symbols of one text size (decoding and drawing the card
// pictures was most of the program's start-up time otherwise, and the table at start-up shows only
// backs).
#include "settings/config.h"
#include "widgets/suitsymbols.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class Card;
class Fonts;

class CardImageStore
{
public:
    // Builds the link icons; the card language of the indices and the fonts of the text sizes the
    // symbols are cut for are taken now.
    explicit CardImageStore(const Fonts& fonts);
    ~CardImageStore();
    CardImageStore(const CardImageStore&) = delete;
    CardImageStore& operator=(const CardImageStore&) = delete;

    // The face of the card at size index 0..2, or the back for no card. The reference is the
    // store's one result bitmap: valid until the next call.
    const wxBitmap& GetCardBitmap(const Card& card, int sizeIndex);
    // The card size at a size index: 52 x 72, 74 x 96, 92 x 130.
    wxSize GetCardSize(int sizeIndex) const;
    // The symbol (0..7) for text of about that point size (SuitSymbols).
    const wxBitmap& GetSymbolBitmap(int pointSize, int symbol);
    SuitSymbols& Symbols() { return symbols; }
    // The link icon for the current SizeIndex; the double-resolution one at scale 2.0 or more.
    // Empty at size index 0.
    const wxBitmap& GetLinkBitmap(float scale);

    // The card sizes as the settings object asks for them (CConfig::SetCardImageSizes).
    const CardImageSizes& GetSizes() const { return sizes; }

    enum { LEVELS = SuitSymbols::LEVELS, SYMBOLS = SuitSymbols::SYMBOLS, SIZES = 3, VARIANTS = 6, RANKS = 13 };

private:
    class Sizes : public CardImageSizes
    {
    public:
        explicit Sizes(const CardImageStore& s) : store(s) {}
        PixelSize GetCardSize(int sizeIndex) const override;

    private:
        const CardImageStore& store;
    };

    void BuildLinkIcons();
    // The card's outline at a size index: white outside the rounded rectangle (the mask colour).
    const wxImage& CardShape(int sizeIndex);
    void BuildBack(int sizeIndex);
    // One face; the card pictures and indices of the size are decoded with its first face.
    void BuildFace(int sizeIndex, int variant, int rank);

    // [size index][face variant - 1][rank - 1]
    wxBitmap* faces[SIZES][VARIANTS][RANKS] = {};
    wxBitmap* backs[SIZES] = {};
    wxImage* shapes[SIZES] = {};
    // The decoded card pictures and indices of a size.
    wxBitmap* atlases[SIZES] = {};
    wxImage* indices[SIZES] = {};
    wxBitmap* linkIcons[SIZES] = {};
    wxBitmap* linkIcons2x[SIZES] = {};
    wxBitmap result;
    wxBitmap empty;
    bool dutchIndex = false;
    const Fonts& fonts;
    SuitSymbols symbols;
    Sizes sizes;
};

// Multiplies red, green and blue of every pixel by the colour's red/255, green/255 and blue/255;
// pixels of the mask colour stay.
void TintImage(wxImage& image, const wxColour& colour);

// The program's one store (null until the application creates it).
CardImageStore* GetCardImageStore();
// Installs a store (and its suit symbols as the program's) and returns the previous one (tests
// restore it).
CardImageStore* SetCardImageStore(CardImageStore* store);
