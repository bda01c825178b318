#pragma once

#include <wx/string.h>

// A seat at the table: -1 none, 0 north, 1 east, 2 south, 3 west, 4 spectator, 5 visitor.
// Only 0 to 3 are players; north-south and east-west are the two sides.
class Chair
{
public:
    constexpr Chair() : value(-1) {}
    constexpr Chair(int v) : value(v) {}

    Chair& operator=(int v)
    {
        value = v;
        return *this;
    }
    constexpr operator int() const { return value; }

    bool isPlayer() const { return static_cast<unsigned>(value) < 4u; }

    Chair Partner() const;
    bool IsPartner(const Chair& other) const;
    Chair Next() const;
    Chair Previous() const;
    // Seats from `other` round to this one; -1 when either is not a player.
    int Distance(const Chair& other) const;
    Chair Offset(const Chair& other) const;
    Chair Offset(int other) const;
    // "N", "E", "S", "W" for log and error texts; empty for any other value.
    wxString ShortName() const;

    // Move one seat round the table; a value that is not a player stays.
    Chair& operator++();
    Chair& operator--();

    int value;
};

inline constexpr Chair CHAIR_NONE{-1};
inline constexpr Chair CHAIR_NORTH{0};
inline constexpr Chair CHAIR_EAST{1};
inline constexpr Chair CHAIR_SOUTH{2};
inline constexpr Chair CHAIR_WEST{3};
inline constexpr Chair CHAIR_SPECTATOR{4};
inline constexpr Chair CHAIR_VISITOR{5};
