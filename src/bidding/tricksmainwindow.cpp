/*
 * Keeps one process-wide pointer to the main window's services, which stays null until a caller of
 * SetTricksMainWindow installs them.
 */
#include "bidding/tricksmainwindow.h"

namespace {
TricksMainWindow* g_tricksMainWindow = nullptr;
}

TricksMainWindow::~TricksMainWindow() = default;

TricksMainWindow* SetTricksMainWindow(TricksMainWindow* window)
{
    TricksMainWindow* old = g_tricksMainWindow;
    g_tricksMainWindow = window;
    return old;
}

TricksMainWindow* GetTricksMainWindow()
{
    return g_tricksMainWindow;
}
