/*
 * Keeps one pointer it does not own: replacing it deletes nothing, and the caller can reinstall
 * the returned one.
 */
#include "bidding/biddingmainwindow.h"

namespace {
BiddingMainWindow* g_biddingMainWindow = nullptr;
}

BiddingMainWindow::~BiddingMainWindow() = default;

BiddingMainWindow* SetBiddingMainWindow(BiddingMainWindow* window)
{
    BiddingMainWindow* old = g_biddingMainWindow;
    g_biddingMainWindow = window;
    return old;
}

BiddingMainWindow* GetBiddingMainWindow()
{
    return g_biddingMainWindow;
}
