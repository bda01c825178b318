#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include "widgets/toplevelstyle.h"

using kestro::widgets::ReadTopLevelStyle;
using kestro::widgets::TopLevelStyleForGtk;

namespace {

struct StyleCase {
    const char* window;
    long style;
    long wanted;  // bits that must be set after the translation
    long refused; // bits that must be clear
};

constexpr long kNoDecorations = wxBORDER_SIMPLE | wxBORDER_NONE | wxBORDER_STATIC | wxBORDER_SUNKEN;

// The style numbers the program's windows are made with, and what each must read as on GTK.
// clang-format off
const StyleCase kCases[] = {
    // A tool window would be a utility window, kept above the main window and every window opened
    // later: only its no-taskbar part stays.
    {"results windows: simple border, caption, close box, tool window", wxCAPTION | wxBORDER_SIMPLE | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR, wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_NO_TASKBAR, kNoDecorations | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW},
    {"message box: caption over a simple border", wxCAPTION | wxBORDER_SIMPLE, wxCAPTION, kNoDecorations | wxCLOSE_BOX},
    {"claim response: stays on top of the table", wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR, wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, kNoDecorations | wxSTAY_ON_TOP | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW},
    {"tables window keeps its frame", wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, kNoDecorations | wxFRAME_TOOL_WINDOW},
    {"border only: gets a title bar and a close box", wxBORDER_NONE | wxRESIZE_BORDER | wxCLIP_CHILDREN, wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN, kNoDecorations},
    {"bidding box: no close box asked", wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, wxCLOSE_BOX | wxFRAME_TOOL_WINDOW},
    {"other bits pass unchanged", wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL, wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL, kNoDecorations | wxRESIZE_BORDER},
};
// clang-format on

TEST(TopLevelStyleTest, EveryStyleGetsATitleBarAndKeepsWhatItAsks)
{
    for (const StyleCase& c : kCases) {
        SCOPED_TRACE(c.window);
        const long gtk = TopLevelStyleForGtk(c.style);
        EXPECT_EQ(gtk & c.wanted, c.wanted) << std::hex << gtk;
        EXPECT_EQ(gtk & c.refused, 0) << std::hex << gtk;
        EXPECT_TRUE(ReadTopLevelStyle(c.style).caption);
    }
}

} // namespace
