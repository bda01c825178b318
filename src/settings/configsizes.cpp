// Sizes by size index and table layout, and the colours of suits and backgrounds.
#include "model/userstates.h"
#include "settings/config.h"

namespace {

// Any index other than 0 or 1, negative ones included, selects the third size.
PixelSize ByIndex(int sizeIndex, PixelSize s0, PixelSize s1, PixelSize s2)
{
    switch (sizeIndex) {
    case 0:
        return s0;
    case 1:
        return s1;
    default:
        return s2;
    }
}

const RgbColour kBlack{0, 0, 0};
const RgbColour kRed{255, 0, 0};
const RgbColour kBlue{0, 0, 255};
const RgbColour kWhite{255, 255, 255};
const RgbColour kGreen{0, 150, 0};

// Each channel moved the given share of the way towards white, truncated.
RgbColour TowardsWhite(const RgbColour& c, double share)
{
    // With share 0.1 a channel of 100 becomes 115, from 115.5.
    auto channel = [share](unsigned char v) { return static_cast<unsigned char>(v + share * (255 - v)); };
    return RgbColour(channel(c.red), channel(c.green), channel(c.blue));
}

} // namespace

// Without a card size source the result is 0 by 0, and the sizes computed from it become 0 as
// well.
PixelSize CConfig::CardSizeAt(int sizeIndex) const
{
    return m_cardSizes ? m_cardSizes->GetCardSize(sizeIndex) : PixelSize{0, 0};
}

// CardSpacing is in 66ths of the card width. Multiplying before the integer division keeps the
// precision: width 71 and spacing 22 give 1562 / 66 = 23.
int CConfig::GetCardSpacingPixels() const
{
    return CardSizeAt(SizeIndex).width * CardSpacing / 66;
}

PixelSize CConfig::GetCardSize() const
{
    return CardSizeAt(SizeIndex);
}

PixelSize CConfig::GetHandPanelSize() const
{
    if (IsDiagramView())
        return ByIndex(SizeIndex, {136, 85}, {176, 110}, {240, 150});
    const PixelSize card = CardSizeAt(SizeIndex);
    // Room for thirteen overlapping cards: twelve steps and one full card. The step is truncated
    // before it is multiplied, so it equals GetCardSpacingPixels. Width 66 and spacing 20 give 66
    // + 12 * 20 = 306.
    return {card.width + 12 * (card.width * CardSpacing / 66), card.height};
}

PixelSize CConfig::GetPlayPanelSize() const
{
    if (IsDiagramView())
        return GetHandPanelSize();
    const PixelSize card = CardSizeAt(SizeIndex);
    return {static_cast<int>(card.width * 2.1), static_cast<int>(card.height * 2.1)};
}

PixelSize CConfig::GetLobbyPanelSize() const
{
    switch (CurrentActivity.type) {
    case ACTIVITY_NONE:
        return ByIndex(SizeIndex, {-1, -1}, {530, 60}, {550, 80});
    case ACTIVITY_TOURNAMENT:
        return ByIndex(SizeIndex, {-1, -1}, {530, 180}, {550, 200});
    default:
        return ByIndex(SizeIndex, {-1, -1}, {530, 130}, {550, 150});
    }
}

PixelSize CConfig::GetLobbyCarouselPanelSize() const
{
    return ByIndex(SizeIndex, {-1, -1}, {530, 270}, {550, 340});
}

PixelSize CConfig::GetInfoPanelSize() const
{
    return ByIndex(SizeIndex, {200, -1}, {220, -1}, {280, -1});
}

PixelSize CConfig::GetEndRoundPanelSize() const
{
    return ByIndex(SizeIndex, {-1, -1}, {280, 170}, {320, 200});
}

PixelSize CConfig::GetReviewPanelSize() const
{
    return ByIndex(SizeIndex, {260, -1}, {385, -1}, {468, -1});
}

PixelSize CConfig::GetClientSize() const
{
    return ByIndex(SizeIndex, {640, 400}, {800, 600}, IsDiagramView() ? PixelSize{800, 740} : PixelSize{960, 740});
}

PixelSize CConfig::GetTableSize() const
{
    if (IsDiagramView())
        return ByIndex(SizeIndex, {600, 280}, {800, 425}, {890, 570});
    return ByIndex(SizeIndex, {640, 280}, {800, 425}, {960, 520});
}

PixelSize CConfig::GetBiddingBoxSize() const
{
    return ByIndex(SizeIndex, {130, 220}, {210, 280}, {250, 350});
}

// Takes the height the table leaves in the client area, so the sizes in GetClientSize and
// GetTableSize must be changed together. At index 1 this is 480 by 600 - 425 = 175.
PixelSize CConfig::GetCommunicationSize() const
{
    const PixelSize client = GetClientSize();
    return {static_cast<int>(client.width * 0.6), client.height - GetTableSize().height};
}

PixelSize CConfig::GetMinimumCommunicationSize() const
{
    return {static_cast<int>(GetClientSize().width * 0.5), SizeIndex == 0 ? 90 : 100};
}

// FourColourDeck affects types 1 and 2. Types 6 and 7 are green and blue whatever the setting, and
// types not listed are black.
RgbColour CConfig::GetSuitColour(int type) const
{
    switch (type) {
    case 1:
        return FourColourDeck ? kGreen : kBlack;
    case 2:
        return FourColourDeck ? kBlue : kRed;
    case 3:
        return kRed;
    case 6:
        return kGreen;
    case 7:
        return kBlue;
    default:
        return kBlack;
    }
}

// The cases are the Unicode club, diamond and heart. Any other character, the spade included, gets
// type 4, which is black.
RgbColour CConfig::GetSuitSymbolColour(wxUniChar character) const
{
    switch (static_cast<wxUint32>(character.GetValue())) {
    case 0x2663:
        return GetSuitColour(1);
    case 0x2666:
        return GetSuitColour(2);
    case 0x2665:
        return GetSuitColour(3);
    default:
        return GetSuitColour(4);
    }
}

RgbColour CConfig::GetBackgroundColour() const
{
    return ViewMode == 1 ? DGBackgroundColour : CCBackgroundColour;
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white.
double CConfig::GetLuminance(const RgbColour& c)
{
    return (0.3 * c.red + 0.59 * c.green + 0.11 * c.blue) / 255.0;
}

RgbColour CConfig::GetLightBackgroundColour() const
{
    RgbColour c = GetBackgroundColour();
    // Stops at white at the latest, where the luminance is 1.
    while (GetLuminance(c) < 0.6) {
        const RgbColour next = TowardsWhite(c, 0.1);
        // From 246 up, a tenth of the remaining distance is less than 1 and is truncated away, so
        // a step can leave a colour unchanged.
        if (next == c)
            break;
        c = next;
    }
    return c;
}

RgbColour CConfig::GetTintedBackgroundColour() const
{
    return TowardsWhite(GetBackgroundColour(), 0.5);
}

// Exactly this green gets a white panel; any other background is mixed half and half with white.
RgbColour CConfig::GetPanelColour() const
{
    return GetBackgroundColour() == RgbColour(0, 128, 0) ? kWhite : GetTintedBackgroundColour();
}

RgbColour CConfig::GetBorderColour() const
{
    return GetBackgroundColour();
}

// Uses the panel's colour, not the background's. A black background gives a panel of 127,127,127
// with luminance near 0.5, hence white text.
RgbColour CConfig::GetPanelTextColour() const
{
    return GetLuminance(GetPanelColour()) < 0.6 ? kWhite : kBlack;
}
