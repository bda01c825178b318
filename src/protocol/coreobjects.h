// What the protocol reads of the application object besides its debug log (CorePrint, settings):
// the -debug switch and the objects it owns for the whole run. The application object implements
// it; tests use a fake.
#pragma once

class User;
class Game;
class Table;
template <class T> class Collection;
class ConventionCardStore;
class MachineInfo;

class CoreObjects {
public:
    virtual ~CoreObjects() = default;

    // The -debug switch: the lines of sent and received messages are written only with it.
    virtual bool IsDebug() const = 0;

    virtual User &GetOwnUser() = 0;
    virtual Game &GetGame() = 0;
    virtual Collection<Table> &GetTables() = 0;
    virtual ConventionCardStore &GetConventionCards() = 0;
    virtual const MachineInfo &GetMachineInfo() = 0;
};

// The part of the convention-card store that the commands write.
class ConventionCardStore {
public:
    virtual ~ConventionCardStore() = default;
    virtual void SetDefaultId(int id) = 0;
};
