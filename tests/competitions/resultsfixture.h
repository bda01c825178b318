// The board results window's test surroundings: settings and English texts, the own user, the
// global command sender on a recording main window, the window itself and boards made for a test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/notebook.h>

#include "competitions/boardresultframe.h"
#include "model/cboard.h"
#include "model/history.h"
#include "protocol/fakes.h"
#include "protocol/servercommand.h"
#include "support/deals.h"
#include "support/guitest.h"
#include "support/ownuser.h"
#include "support/settingsenv.h"
#include "widgets/labellistbox.h"

// Sets up the board results window on a recording command sender and builds the boards and results
// that tests show in it. A test makes a board with NewBoard, fills it with AddResult, adds player
// names with Load where it needs them, and then compares list rows, the selected page or the
// commands sent. The fixture owns the boards, and the window may still refer to their results, so
// it is cleared and destroyed before they are deleted; the previous sender comes back last.
class BoardResultsTest : public ::testing::Test
{
protected:
    BoardResultsTest()
    {
        previousCommand = SetServerCommand(&command);
        me.user.loginName = "anna";
        frame = new BoardResultFrame(nullptr, BoardResultFrame::ID_FRAME, "BoardResultFrame", wxDefaultPosition,
                                     wxSize(400, 550), wxDEFAULT_FRAME_STYLE);
    }
    ~BoardResultsTest() override
    {
        frame->Clear();
        kestro::test::DestroyNow(frame);
        for (CBoard* board : boards)
            delete board;
        SetServerCommand(previousCommand);
    }

    // The board stays owned by the fixture. A test that deletes one itself must first take it out
    // of boards, or the destructor deletes it again.
    CBoard* NewBoard(int id, int number, int scoring, bool final = true)
    {
        auto* board = new CBoard(nullptr);
        board->Set(id, scoring, number, CHAIR_NORTH, 2, kestro::test::RoundRobinDeal().c_str());
        board->showResultScores = final;
        boards.push_back(board);
        return board;
    }

    // A stored result as the board-result list gives it (no player names).
    History* AddResult(CBoard* board, int id, const wxString& declarerName, int contract, int declarer, int tricks,
                       int score, int status = 1, int resultNS = 0, int resultEW = 0)
    {
        // The board hands out the entry for this id and keeps it, so the pointer is good only
        // until RemoveHistory or the end of the board.
        History* result = board->GetHistory(id);
        result->declarerName = declarerName;
        result->contract.SetCode(contract);
        result->declarer = Chair(declarer);
        result->SetDeclarerTricks(tricks);
        result->score = score;
        result->scoreStatus = status;
        result->resultNS = resultNS;
        result->resultEW = resultEW;
        return result;
    }

    // Seats are stored in the order north, east, south, west, at indexes 0 to 3.
    static void Load(History* result, const wxString& n, const wxString& e, const wxString& s, const wxString& w)
    {
        result->players[0] = n;
        result->players[1] = e;
        result->players[2] = s;
        result->players[3] = w;
    }

    static std::vector<wxString> Rows(LabelListBox* list)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            rows.push_back(list->GetString(i));
        return rows;
    }

    // The commands sent since the last call, as "code|field|field".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = TakeSentCommands(fakeFrame.sent);
        return out;
    }

    int Page() const { return frame->GetNotebook()->GetSelection(); }

    kestro::test::ScopedConfig config;
    kestro::test::ScopedLanguage english{1};
    kestro::test::OwnUser me;
    FakeLog log;
    FakeCore core;
    FakeFrame fakeFrame;
    // Needs core and fakeFrame constructed first, so it must stay declared below them.
    ServerCommand command{core, fakeFrame};
    ServerCommand* previousCommand = nullptr;
    BoardResultFrame* frame = nullptr;
    std::vector<CBoard*> boards;
};
