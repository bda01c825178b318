/*
 * Keeps one process-wide maker pointer; while it is null, or for a null panel, asking for lists
 * yields null.
 */
#include "table/tricklistslot.h"

TrickListSlot::~TrickListSlot() = default;

namespace {
TrickListMaker g_maker = nullptr;
}

TrickListMaker SetTrickListMaker(TrickListMaker maker)
{
    TrickListMaker old = g_maker;
    g_maker = maker;
    return old;
}

TrickListSlot* MakeTrickLists(wxWindow* tablePanel)
{
    return g_maker && tablePanel ? g_maker(tablePanel) : nullptr;
}
