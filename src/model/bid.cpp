/*
 * Converts calls between their numeric codes and a level and strain pair, classifies and orders
 * them, and steps from one contract to its neighbour. Decoding goes through SetCode, which the
 * code constructor and, through it, the comparisons with an int rely on, so they accept either
 * code form. Ordering and equality look at level and strain only; alert and explanation have no
 * effect there.
 */
#include "model/bid.h"

Bid::Bid(int code)
{
    SetCode(code);
}

Bid::Bid(int level_, int strain_) : strain(strain_), level(level_) {}

Bid::Bid(const Bid& other) : strain(other.strain), level(other.level), alert(other.alert) {}

Bid& Bid::Assign(const Bid& other)
{
    strain = other.strain;
    level = other.level;
    alert = other.alert;
    return *this;
}

void Bid::SetCode(int code)
{
    // Three digits mean the wire form: 352 sets the alert from its last digit, then becomes 35,
    // level 3 and strain 5. A shorter code leaves the alert as it was.
    if (code >= 100) {
        alert = code % 10 == 2;
        code /= 10;
    }
    level = (code / 10) % 10;
    strain = code % 10;
}

int Bid::GetCode() const
{
    return level * 100 + strain * 10 + 1 + (alert ? 1 : 0);
}

bool Bid::IsContract() const
{
    return level >= 1 && level <= 7 && strain >= 1 && strain <= 5;
}

bool Bid::IsContractOrEmpty() const
{
    return IsContract() || IsEmpty();
}

bool Bid::IsEmpty() const
{
    return level == 0 && strain == 0;
}

bool Bid::IsValid() const
{
    return IsContract() || (level == 8 && strain >= 0 && strain <= 3) || IsEmpty();
}

Bid Bid::Next() const
{
    Bid next(*this);
    if (strain <= 0)
        return next;
    // No trump rolls over to clubs one level up: 3NT becomes 4C.
    if (strain == 5) {
        next.strain = 1;
        ++next.level;
    } else
        ++next.strain;
    return next;
}

Bid Bid::Previous() const
{
    Bid previous(*this);
    if (strain >= 2 && strain <= 5)
        --previous.strain;
    else if (strain == 1) {
        // Below 1C comes the empty bid; from a higher level clubs go back to no trump, 4C to 3NT.
        if (level < 2) {
            previous.level = 0;
            previous.strain = 0;
        } else {
            --previous.level;
            previous.strain = 5;
        }
    }
    return previous;
}

bool Bid::operator<(const Bid& other) const
{
    return level != other.level ? level < other.level : strain < other.strain;
}

bool Bid::operator>(const Bid& other) const
{
    return other < *this;
}

bool Bid::operator<=(const Bid& other) const
{
    return !(other < *this);
}

bool Bid::operator>=(const Bid& other) const
{
    return !(*this < other);
}

bool Bid::operator==(int code) const
{
    const Bid other(code);
    return level == other.level && strain == other.strain;
}

bool Bid::operator!=(int code) const
{
    return !(*this == code);
}

wxString Bid::ToString() const
{
    static const char* const strains[] = {"", "C", "D", "H", "S", "NT"};
    wxString text;
    if (IsContract())
        text = wxString::Format("%d%s", level, strains[strain]);
    else if (level == 8 && strain == 1)
        text = "P";
    else if (level == 8 && strain == 2)
        text = "dbl";
    else if (level == 8 && strain == 3)
        text = "rdbl";
    if (alert)
        text << "+" << explanation;
    return text;
}
