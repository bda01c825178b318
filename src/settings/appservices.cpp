/*
 * Keeps two process-wide pointers, which the setters swap and the getters and print helpers read.
 * Neither object is owned or deleted here, so it must be cleared or replaced before it is
 * destroyed.
 */
#include "settings/appservices.h"

namespace {
CoreServices* g_coreServices = nullptr;
SystemMessageSink* g_systemMessageSink = nullptr;
} // namespace

CoreServices::~CoreServices() = default;
SystemMessageSink::~SystemMessageSink() = default;

CoreServices* SetCoreServices(CoreServices* services)
{
    CoreServices* old = g_coreServices;
    g_coreServices = services;
    return old;
}

CoreServices* GetCoreServices()
{
    return g_coreServices;
}

SystemMessageSink* SetSystemMessageSink(SystemMessageSink* sink)
{
    SystemMessageSink* old = g_systemMessageSink;
    g_systemMessageSink = sink;
    return old;
}

SystemMessageSink* GetSystemMessageSink()
{
    return g_systemMessageSink;
}

bool CorePrinting()
{
    // With no services installed this is false, so callers skip building the line.
    return g_coreServices && g_coreServices->IsPrinting();
}

void CorePrint(const wxString& text)
{
    if (g_coreServices)
        g_coreServices->Print(text);
}
