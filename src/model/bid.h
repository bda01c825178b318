#pragma once

#include <wx/string.h>

// Penalty of a contract, in histories, result rows and the score function.
enum { PENALTY_NONE = 1, PENALTY_DOUBLE = 2, PENALTY_REDOUBLE = 3 };

// One call. Contracts: level 1..7 with strain 1 clubs .. 5 no trump. Level 8: strain 1 pass,
// 2 double, 3 redouble. None: level 0, strain -1 (default). Empty: level 0, strain 0.
//
// Internal code: level x 10 + strain (11..75, 81 pass, 82 double, 83 redouble, 0 empty).
// Wire code: level x 100 + strain x 10 + 1, plus 1 when alerted (111, 352, 811, ...).
//
// A copy carries level, strain and alert but never the explanation; assignment keeps the
// target's own explanation.
class Bid
{
public:
    Bid() = default;
    explicit Bid(int code);
    Bid(int level, int strain);
    Bid(const Bid& other);
    Bid& operator=(const Bid& other) { return Assign(other); }
    Bid& Assign(const Bid& other);

    // Decodes either code form; the explanation stays unchanged.
    void SetCode(int code);
    int GetCode() const;
    int GetInternalCode() const { return level * 10 + strain; }

    bool IsContract() const;
    bool IsContractOrEmpty() const;
    bool IsEmpty() const;
    bool IsValid() const;

    Bid Next() const;
    Bid Previous() const;

    bool operator<(const Bid& other) const;
    bool operator>(const Bid& other) const;
    bool operator<=(const Bid& other) const;
    bool operator>=(const Bid& other) const;
    bool operator==(int code) const;
    bool operator!=(int code) const;

    // "1C", "3NT", "P", "dbl", "rdbl" for logs; an alerted call gets "+" and its explanation.
    wxString ToString() const;

    int strain = -1;
    int level = 0;
    bool alert = false;
    wxString explanation;
};

inline const Bid BID_PASS{81};
inline const Bid BID_DOUBLE{82};
inline const Bid BID_REDOUBLE{83};
