#include "table/tricklistslot.h"

TrickListSlot::~TrickListSlot() = default;
