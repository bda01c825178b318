#include "widgets/toplevelstyle.h"

#include <wx/defs.h>
#include <wx/frame.h>

namespace kestro::widgets {

namespace {
// Bits that describe the frame; everything else of a style is passed on unchanged.
constexpr long kFrameBits = wxBORDER_MASK | wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                            wxRESIZE_BORDER | wxSTAY_ON_TOP | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW |
                            wxFRAME_NO_TASKBAR;
} // namespace

TopLevelFlags ReadTopLevelStyle(long style)
{
    TopLevelFlags flags;
    flags.caption = true;
    // A system menu shows a close box wherever it shows; a window without a caption at all would
    // otherwise have no way to be closed once it has one.
    flags.closeBox = (style & (wxCLOSE_BOX | wxSYSTEM_MENU)) != 0 || (style & wxCAPTION) == 0;
    flags.minimizeBox = (style & wxMINIMIZE_BOX) != 0;
    flags.maximizeBox = (style & wxMAXIMIZE_BOX) != 0;
    flags.resizable = (style & wxRESIZE_BORDER) != 0;
    flags.floatOnParent = (style & (wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP)) != 0;
    flags.toolWindow = (style & wxFRAME_TOOL_WINDOW) != 0;
    flags.noTaskbarEntry = (style & wxFRAME_NO_TASKBAR) != 0;
    return flags;
}

long GtkStyleOf(const TopLevelFlags& flags, long keep)
{
    long style = keep & ~kFrameBits;
    if (flags.caption)
        style |= wxCAPTION;
    if (flags.closeBox)
        style |= wxCLOSE_BOX | wxSYSTEM_MENU;
    if (flags.minimizeBox)
        style |= wxMINIMIZE_BOX;
    if (flags.maximizeBox)
        style |= wxMAXIMIZE_BOX;
    if (flags.resizable)
        style |= wxRESIZE_BORDER;
    if (flags.floatOnParent)
        style |= wxFRAME_FLOAT_ON_PARENT;
    // A tool window is a utility window on GTK, which window managers keep above every other window
    // of the program: the tables and results windows would lie over the table and over windows the
    // member opens later. What it asks for elsewhere, no task-bar entry, stays.
    if (flags.toolWindow || flags.noTaskbarEntry)
        style |= wxFRAME_NO_TASKBAR;
    return style;
}

long TopLevelStyleForGtk(long style)
{
    return GtkStyleOf(ReadTopLevelStyle(style), style);
}

} // namespace kestro::widgets
