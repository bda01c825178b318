/*
 * Does the seat arithmetic modulo 4, going round north, east, south, west. Values that are not
 * players never enter it: they give -1 or an empty name, or stay unchanged in the step operators.
 */
#include "model/chair.h"

Chair Chair::Partner() const
{
    return isPlayer() ? Chair((value + 2) % 4) : Chair(-1);
}

bool Chair::IsPartner(const Chair& other) const
{
    // Without the isPlayer test two empty chairs would count as partners, since Partner() gives -1
    // here.
    return isPlayer() && other.value == Partner().value;
}

Chair Chair::Next() const
{
    return isPlayer() ? Chair((value + 1) % 4) : Chair(-1);
}

Chair Chair::Previous() const
{
    return isPlayer() ? Chair((value + 3) % 4) : Chair(-1);
}

int Chair::Distance(const Chair& other) const
{
    if (!isPlayer() || !other.isPlayer())
        return -1;
    // Adding 4 keeps the difference from going negative: north seen from west is (0 - 3 + 4) % 4 =
    // 1.
    return (value - other.value + 4) % 4;
}

Chair Chair::Offset(const Chair& other) const
{
    if (!isPlayer() || !other.isPlayer())
        return Chair(-1);
    return Chair((value + other.value) % 4);
}

Chair Chair::Offset(int other) const
{
    if (!isPlayer())
        return Chair(-1);
    return Chair(((value + other) % 4 + 4) % 4);
}

wxString Chair::ShortName() const
{
    static const char* const names[4] = {"N", "E", "S", "W"};
    return isPlayer() ? wxString(names[value]) : wxString();
}

Chair& Chair::operator++()
{
    if (isPlayer())
        value = (value + 1) % 4;
    return *this;
}

Chair& Chair::operator--()
{
    if (isPlayer())
        value = (value + 3) % 4;
    return *this;
}
