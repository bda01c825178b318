// What the protocol reads of the application object besides its debug log (CorePrint, settings):
// the -debug switch and the objects it owns for the whole run. The application object implements
// it; tests use a fake.
#pragma once

class User;
class Game;
class Table;
class Tournament;
class Activity;
template <class T> class Collection;
class ConventionCardDefaults;
class MachineInfo;

class CoreObjects
{
public:
    virtual ~CoreObjects() = default;

    // The -debug switch: the lines of sent and received messages are written only with it.
    virtual bool IsDebug() const = 0;

    virtual User& GetOwnUser() = 0;
    virtual Game& GetGame() = 0;
    virtual Collection<Table>& GetTables() = 0;
    virtual Collection<Tournament>& GetTournaments() = 0;
    virtual Collection<Activity>& GetActivities() = 0;
    // The convention-card store: the list and card messages fill it, the select command writes
    // its default card id.
    virtual ConventionCardDefaults& GetConventionCards() = 0;
    virtual const MachineInfo& GetMachineInfo() = 0;
};
