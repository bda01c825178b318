/*
 * Keeps one pointer to the installed main window services; it is not owned here and stays null
 * until something is installed.
 */
#include "settingsui/mainwindowservices.h"

namespace {
MainWindowServices* g_mainWindow = nullptr;
}

MainWindowServices::~MainWindowServices() = default;

MainWindowServices* SetMainWindowServices(MainWindowServices* services)
{
    MainWindowServices* old = g_mainWindow;
    g_mainWindow = services;
    return old;
}

MainWindowServices* GetMainWindowServices()
{
    return g_mainWindow;
}
