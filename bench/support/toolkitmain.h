#pragma once
// The main of a benchmark program that draws windows: the registered benchmarks run with the
// toolkit started (no main loop) and a settings object on a temporary file installed as the
// program's.
#include <benchmark/benchmark.h>

#include "settings/config.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>

namespace benchsupport {

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
    // The idle round of the windows after every wake-up: the program's own when a benchmark of
    // the program's windows sets it (null: the toolkit's).
    static inline bool (*windowsIdleRound)() = nullptr;
    bool ProcessIdle() override
    {
        if (!windowsIdleRound)
            return wxApp::ProcessIdle();
        const bool more = wxAppConsole::ProcessIdle();
        return windowsIdleRound() || more;
    }
};

// run(config) runs the benchmarks (benchmark::RunSpecifiedBenchmarks) with whatever else it
// installs around them. The exit code of main: 2 without a display.
template <class Run> int RunWithToolkit(int argc, char** argv, Run&& run)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "needs a display: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    wxTheApp->CallOnInit();
    const wxString path = wxFileName::CreateTempFileName("kestro-bench");
    {
        CConfig config(path);
        CConfig* previous = SetConfig(&config);
        run(config);
        SetConfig(previous);
    }
    wxRemoveFile(path);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

} // namespace benchsupport
