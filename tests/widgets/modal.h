// Drives a modal dialog from inside its own loop: a timer finds the dialog once it is shown and runs
// the test's actions on it; a dialog that is still open afterwards is ended so the test cannot hang.
#pragma once
#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "support/guitest.h"

namespace kestro::test {

template <class Dialog> void WhenShown(std::function<void(Dialog*)> act)
{
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, act](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(w);
            if (!dialog || !dialog->IsModal() || !dialog->IsShown())
                continue;
            timer->Stop();
            const std::function<void(Dialog*)> run = act;
            Pump(100);
            run(dialog);
            if (!PumpUntil([dialog] { return !dialog->IsModal(); }, 2000)) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->EndModal(-1);
            }
            wxTheApp->CallAfter([timer] { delete timer; });
            return;
        }
    });
    timer->Start(20);
}

// Real pointer and keyboard input through the X server.
inline void ClickOn(wxWindow* window)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + window->GetScreenRect().GetSize() / 2);
    Pump(50);
    sim.MouseClick();
    Pump(100);
}

inline void PressKey(wxWindow* over, int key)
{
    wxUIActionSimulator sim;
    // Without a window manager the keyboard follows the pointer.
    sim.MouseMove(over->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Pump(50);
    sim.Char(key);
    Pump(100);
}

} // namespace kestro::test
