#pragma once
// What the settings windows reach of the main window. The main window installs itself at
// start-up; tests install a recording fake.

class MainWindowServices
{
public:
    virtual ~MainWindowServices();
    // ClientFrame::LeaveClub: leaves the table (after the leave-table confirmation) and the club;
    // false when the user declined to leave the table, true otherwise (also when offline already).
    virtual bool LeaveClub() = 0;
};

// Installs (or clears with null) the main window's services and returns the ones before.
MainWindowServices* SetMainWindowServices(MainWindowServices* services);
MainWindowServices* GetMainWindowServices();
