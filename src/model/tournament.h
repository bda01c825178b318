#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// One tournament's parameters and the user's registration and partnership state.
class Tournament
{
public:
    Tournament() { Reset(); }
    // Numbers 0, texts empty, the start at date-time value 0, partnership state 1 (none).
    void Reset();

    int id;
    int secondId;
    wxString name;
    int fee;
    int kind;
    int scoring;
    int valueA;
    int rounds;
    int boardsPerRound;
    int roundTime;
    wxDateTime start;
    int timeToStart;
    bool registrationOpen;
    int levelFrom;
    int levelTo;
    wxString director;
    wxString notice;
    int valueC;
    wxString partner;
    int partnershipState;
    int paymentMode;
    int valueE;
    int status;
    int valueG;
    // The user declined a substitute request: no further participation question for this tournament.
    bool declined;
    // The server has described the tournament (its information or its parameters have arrived):
    // only then is there something to ask the member about it.
    bool described;
};
