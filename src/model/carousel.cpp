/*
 * Holds the reported state of the competition and passes changes on to the registered observers.
 * Most setters compare the new values with the stored ones, return false when nothing differs, and
 * otherwise store them before calling Notify, so observers already read the new state. The seat
 * queries combine the stored flags with the chair of the application's own user.
 */
#include "model/carousel.h"

#include <algorithm>

#include "model/modelapplication.h"
#include "model/user.h"

void Carousel::Notify(int bits)
{
    changeMask |= bits;
    // Indexing with a fresh size check lets an observer register another one during the round; the
    // newcomer is told as well.
    for (size_t i = 0; i < observers.size(); ++i)
        observers[i]->CarouselChanged(this);
    changeMask = 0;
}

void Carousel::Reset()
{
    playState = 0;
    tableScoreState = 0;
    registrationState = 0;
    secondMode = false;
    available = false;
    std::fill(std::begin(userSettings), std::end(userSettings), false);
    std::fill(std::begin(seatFlags), std::end(seatFlags), false);
    nsFlag = false;
    ewFlag = false;
    changeMask = CHANGE_ALL;
    // Unlike the comparing setters, this tells the observers even when the state was already
    // clear.
    Notify(CHANGE_ALL);
}

bool Carousel::SetPlayState(int state, bool flag)
{
    if (state == playState && flag == playFlag)
        return false;
    playState = state;
    playFlag = flag;
    Notify(CHANGE_STATE);
    return true;
}

bool Carousel::ClearPlayState()
{
    return SetPlayState(0, false);
}

bool Carousel::SetTableScoreState(int state)
{
    if (state == tableScoreState)
        return false;
    tableScoreState = state;
    Notify(CHANGE_STATE);
    return true;
}

bool Carousel::SetAvailability(int mode, bool flag)
{
    if (mode == AvailabilityMode() && flag == secondModeFlag)
        return false;
    // The flag is kept in mode 2 only. A mode other than 1 or 2 counts as not available.
    if (mode == 1) {
        available = true;
        secondMode = false;
        secondModeFlag = false;
    } else if (mode == 2) {
        available = true;
        secondMode = true;
        secondModeFlag = flag;
    } else {
        available = false;
        secondMode = false;
        secondModeFlag = false;
    }
    Notify(CHANGE_STATE);
    return true;
}

bool Carousel::SetTablePlayers(int north, int east, int south, int west)
{
    const int values[4] = {north, east, south, west};
    bool seats[4];
    // Bit 2 of a value marks that seat; bit 1 counts only when both partners have it. North 3,
    // east 1, south 1, west 0 flags the north seat and the north-south side, but not east-west.
    for (int i = 0; i < 4; ++i)
        seats[i] = (values[i] & 2) != 0;
    const bool ns = (north & 1) != 0 && (south & 1) != 0;
    const bool ew = (east & 1) != 0 && (west & 1) != 0;
    if (std::equal(seats, seats + 4, seatFlags) && ns == nsFlag && ew == ewFlag)
        return false;
    std::copy(seats, seats + 4, seatFlags);
    nsFlag = ns;
    ewFlag = ew;
    Notify(CHANGE_PLAYERS);
    return true;
}

bool Carousel::SetRegistrationState(int state, int /*value*/, const wxString& partnerName)
{
    if (state == registrationState && partnerName == partner)
        return false;
    registrationState = state;
    partner = partnerName;
    // The settings belong to a registration, so they end with it.
    if (state == 0)
        std::fill(std::begin(userSettings), std::end(userSettings), false);
    // The value 3 is the state and settings bits together, so an observer testing either bit
    // reacts.
    Notify(CHANGE_REGISTRATION);
    return true;
}

void Carousel::SetUserSetting(int id, bool flag)
{
    if (id >= 1 && id <= 3)
        userSettings[id - 1] = flag;
    Notify(CHANGE_SETTINGS);
}

bool Carousel::IsPlaying() const
{
    return (playState == 1 || playState == 2) && playFlag;
}

bool Carousel::GetSideFlag(const Chair& chair) const
{
    return (chair == CHAIR_NORTH || chair == CHAIR_SOUTH) ? nsFlag : ewFlag;
}

bool Carousel::GetSeatFlag(const Chair& chair) const
{
    // The player test comes first because the chair's value indexes an array of four, filled in
    // the order north, east, south, west.
    return chair.isPlayer() && seatFlags[chair.value];
}

bool Carousel::GetOwnSeatFlag() const
{
    const User* own = ModelOwnUser();
    // Without an own user the answer is false.
    return own != nullptr && GetSeatFlag(own->seat);
}

bool Carousel::GetPartnerSeatFlag() const
{
    const User* own = ModelOwnUser();
    return own != nullptr && GetSeatFlag(own->seat.Partner());
}

bool Carousel::AreBothSidesFlagged() const
{
    return registrationState != 0 && ewFlag && nsFlag;
}

void Carousel::AddObserver(Observer* observer)
{
    // Observers are not owned: one must be removed before it is destroyed. Adding one twice gets
    // it told twice, and RemoveObserver drops both entries.
    observers.push_back(observer);
}

void Carousel::RemoveObserver(Observer* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}
