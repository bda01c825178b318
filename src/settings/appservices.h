#pragma once
// What the lower layers reach of the application object and the main window's connection.
// The application installs its implementations at start-up; tests install recording fakes.
#include <wx/string.h>

// The application object.
class CoreServices
{
public:
    virtual ~CoreServices();
    // Core::Print: one debug line; does nothing unless the program runs with -debug or -log.
    virtual void Print(const wxString& text) = 0;
    // False when Print would drop every line (neither -debug nor -log): callers then need not
    // build the line.
    virtual bool IsPrinting() const { return true; }
};

// The one ServerCommand while it exists: the route of error reports to the server's log.
class SystemMessageSink
{
public:
    virtual ~SystemMessageSink();
    // ServerCommand::SystemMessage: sends the text as a system message; true when it was written.
    virtual bool SystemMessage(const wxString& text) = 0;
};

// Install (or clear with null) the application's services; each returns the one installed before.
CoreServices* SetCoreServices(CoreServices* services);
CoreServices* GetCoreServices();
SystemMessageSink* SetSystemMessageSink(SystemMessageSink* sink);
SystemMessageSink* GetSystemMessageSink();

// Core::Print through the installed services; nothing when none is installed.
void CorePrint(const wxString& text);
// True when CorePrint's line would be written somewhere.
bool CorePrinting();
