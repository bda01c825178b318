#pragma once
// The secondary result and tool windows of the main window.
#include <wx/frame.h>

#include "competitions/boardresultframe.h"
#include "competitions/competitionresultframe.h"
#include "competitions/tournamentdirectorframe.h"
#include "competitions/vugraphoperatorframe.h"
