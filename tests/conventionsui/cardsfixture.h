// The convention-card windows' test surroundings: settings and texts, the global command sender on
// a recording main window, and a card store installed as the program's.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/frame.h>

#include "conventions/conventioncarddefaults.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "support/guitest.h"
#include "support/settingsenv.h"

class CardsTest : public ::testing::Test
{
protected:
    CardsTest()
    {
        previousCommand = SetServerCommand(&command);
        previousStore = SetConventionCardStore(&store);
        store.SetLoginNameSource([] { return wxString("anna"); });
        frame = new wxFrame(nullptr, wxID_ANY, "cards", wxDefaultPosition, wxSize(900, 700));
        frame->Show();
    }
    ~CardsTest() override
    {
        kestro::test::DestroyNow(frame);
        SetConventionCardStore(previousStore);
        SetServerCommand(previousCommand);
    }

    // The commands sent since the last call, as "code|field|field" (sequence numbers left out).
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = TakeSentCommands(fakeFrame.sent);
        return out;
    }

    // Shows the dialog modally for a screenshot, then ends it.
    void Shoot(wxDialog* dialog, const wxString& name)
    {
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* shown) {
            kestro::test::Pump(300);
            kestro::test::SaveScreenshot(shown, name);
            shown->EndModal(16);
        });
        dialog->ShowModal();
        EXPECT_TRUE(answers.WaitDone());
    }

    ConventionCard Own(int id, const wxString& name, const wxString& json = wxString())
    {
        return ConventionCard("anna", name, false, id, 100 + id, json);
    }
    ConventionCard Template(int id, const wxString& name, const wxString& json = wxString())
    {
        return ConventionCard("anna", name, true, id, 100 + id, json);
    }

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
    FakeLog log;
    FakeCore core;
    FakeFrame fakeFrame;
    ServerCommand command{core, fakeFrame};
    ServerCommand* previousCommand = nullptr;
    ConventionCardDefaults store;
    ConventionCardDefaults* previousStore = nullptr;
    wxFrame* frame = nullptr;
};
