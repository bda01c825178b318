#pragma once

#include <vector>

#include <wx/string.h>

#include "model/chair.h"

// The state of the club's quick-match competition as the server reports it.
//
// Every setter that changes something ORs its bits into `changeMask`, tells every observer and
// sets the mask back to 0: bit 1 play state, availability or table score state; bit 2 user
// settings; bit 4 table players; 3 registration; 255 everything (reset).
class Carousel
{
public:
    enum { CHANGE_STATE = 1, CHANGE_SETTINGS = 2, CHANGE_PLAYERS = 4, CHANGE_REGISTRATION = 3, CHANGE_ALL = 255 };

    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void CarouselChanged(Carousel* carousel) = 0;
    };

    void Reset();
    bool SetPlayState(int state, bool flag);
    bool ClearPlayState();
    bool SetTableScoreState(int state);
    bool SetAvailability(int mode, bool flag);
    bool SetTablePlayers(int north, int east, int south, int west);
    // `value` is the registration message's second value; it is not used.
    bool SetRegistrationState(int state, int value, const wxString& partnerName);
    // Always tells the observers, also when nothing changed.
    void SetUserSetting(int id, bool flag);

    int GetBoardsPerRound() const { return 3; }
    int GetPlayState() const { return playState; }
    int GetRegistrationState() const { return registrationState; }
    bool IsAvailable() const { return available || secondMode; }
    // Available also with Butler scoring (availability mode 2).
    bool IsButlerAvailable() const { return secondMode; }
    const wxString& GetPartnerName() const { return partner; }
    // Setting 1 keep partner, 2 keep table, 3 stop playing; false for any other id.
    bool GetUserSetting(int id) const { return id >= 1 && id <= 3 && userSettings[id - 1]; }
    // Not 0 only while the observers are told of a change: the bits of what changed.
    int GetChangeMask() const { return changeMask; }
    bool IsPlaying() const;
    bool GetSideFlag(const Chair& chair) const;
    bool GetSeatFlag(const Chair& chair) const;
    bool GetOwnSeatFlag() const;
    bool GetPartnerSeatFlag() const;
    bool AreBothSidesFlagged() const;

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    int changeMask = 0;
    int playState = 0;
    int tableScoreState = 0;
    bool playFlag = false;
    int registrationState = 0;
    wxString partner;
    bool secondMode = false;
    bool available = false;
    bool secondModeFlag = false;
    // Keep partner, keep table, stop playing. After a registration the main window writes the
    // first directly (whether a partner was named), without telling the observers.
    bool userSettings[3] = {false, false, false};
    bool seatFlags[4] = {false, false, false, false};
    bool nsFlag = false;
    bool ewFlag = false;
    std::vector<Observer*> observers;

private:
    int AvailabilityMode() const { return secondMode ? 2 : available ? 1 : 0; }
    void Notify(int bits);
};
