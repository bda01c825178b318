// Handlers of the messages that drive the board at the user's table: deals, the echo of every
// call and card, the rebuild of a board, hands shown, undo, claims, the end of a board, pauses,
// the table's score and the clocks.
#include <exception>
#include <string>

#include "model/bid.h"
#include "model/card.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/chair.h"
#include "model/game.h"
#include "model/history.h"
#include "model/table.h"
#include "model/user.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "settings/appservices.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settings/errors.h"

namespace {

// Reads a chunk of an auction text as a number as the tokenizer reads a field.
int ChunkNumber(const wxString& chunk)
{
    const std::wstring w = chunk.ToStdWstring();
    return MessageTokenizer::ReadNumber(w.data(), w.data() + w.size());
}

constexpr int kDealLength = 52;

} // namespace

// CMD_BID: the server's echo of a call at a table.
void ServerRequest::Bid()
{
    const wxString table = m_tokenizer.GetName();
    const int result = m_tokenizer.GetInt();
    const Chair seat(m_tokenizer.GetInt());
    const int code = m_tokenizer.GetInt();
    if (!IsCurrentTable(table)) {
        if (CorePrinting())
            CorePrint(wxString::Format("Ignored a call for table '%s'", table));
        return;
    }
    ::Bid bid(code);
    if (result == 0) {
        if (!m_core.GetGame().AcceptBid(bid, seat))
            SendErrorToServer(wxString::Format("Bid rule violation at client [table:%s chair:%s bid:%s]", table,
                                               seat.ShortName(), bid.ToString()));
        return;
    }
    if (result == 2)
        Notice("MSG_BID_RULE_VIOLATION");
    m_frame.UpdateTurn();
    m_frame.InvalidateControls(false);
}

// CMD_PLAY_CARD: the server's echo of a card at a table.
void ServerRequest::PlayCard()
{
    const wxString table = m_tokenizer.GetName();
    const Chair seat(m_tokenizer.GetInt());
    const int index = m_tokenizer.GetInt();
    if (!IsCurrentTable(table)) {
        if (CorePrinting())
            CorePrint(wxString::Format("Ignored a card for table '%s'", table));
        return;
    }
    if (index < 1 || index > 52) {
        Raise("ServerRequest::PlayCard()", ERROR_INVALID_CARD, wxString());
        SendErrorToServer(wxString::Format("Play rule violation at client [table:%s chair:%s card:%s]", table,
                                           seat.ShortName(), Card().GetCharString()));
        return;
    }
    const Card card(index);
    if (!m_core.GetGame().PlayCard(card, seat))
        SendErrorToServer(wxString::Format("Play rule violation at client [table:%s chair:%s card:%s]", table,
                                           seat.ShortName(), card.GetCharString()));
}

ServerRequest::BoardFields ServerRequest::ReadBoardFields()
{
    BoardFields f;
    f.seat = m_tokenizer.GetInt();
    f.id = m_tokenizer.GetInt();
    f.scoring = m_tokenizer.GetInt();
    f.number = m_tokenizer.GetInt();
    f.deal = m_tokenizer.GetString();
    f.dealer = m_tokenizer.GetInt();
    f.vulnerability = m_tokenizer.GetInt();
    return f;
}

// Starts the board of the fields; a deal that is not 52 card codes is refused and nothing changes.
bool ServerRequest::StartBoard(const BoardFields& f, const char* where)
{
    if (!InRange(f.dealer, CHAIR_NORTH, CHAIR_WEST, "dealer", where))
        return false;
    const std::string deal = ToCharString(f.deal);
    if (deal.size() != kDealLength) {
        Raise(where, ERROR_UNEXPECTED_DATA, wxString());
        return false;
    }
    return m_core.GetGame().StartBoard(f.id, f.scoring, f.number, Chair(f.dealer), f.vulnerability, deal.c_str());
}

// CMD_NEW_BOARD: a new deal for the user's own seat.
void ServerRequest::NewBoard()
{
    try {
        const BoardFields f = ReadBoardFields();
        if (Chair(f.seat) != m_core.GetOwnUser().seat)
            return;
        if (StartBoard(f, "ServerRequest::NewBoard()"))
            m_core.GetGame().NotifyBoardChanged();
    } catch (const std::exception& e) {
        Raise("ServerRequest::NewBoard()", e);
    }
}

// CMD_UPDATE_GAME: rebuilds a board under way: the deal, then every call and card so far.
void ServerRequest::UpdateGame()
{
    try {
        const BoardFields f = ReadBoardFields();
        const wxString auction = m_tokenizer.GetString();
        const wxString play = m_tokenizer.GetString();
        if (Chair(f.seat) != m_core.GetOwnUser().seat)
            return;
        if (!StartBoard(f, "ServerRequest::UpdateGame()"))
            return;
        Game& game = m_core.GetGame();
        for (size_t pos = 0; pos < auction.length(); pos += 3) {
            ::Bid bid;
            bid.SetCode(ChunkNumber(auction.Mid(pos, 3)));
            if (!game.AddBid(bid)) {
                Raise("ServerRequest::UpdateGame()", ERROR_ILLEGAL_BID, wxString());
                return;
            }
        }
        for (size_t pos = 0; pos < play.length(); ++pos) {
            Card card;
            card.SetChar(play[pos], '0');
            // A character that is no card code gives the empty card, which is never played.
            if (card.GetIndex() == 0 || !game.PlayCardFromServer(card)) {
                Raise("ServerRequest::UpdateGame()", ERROR_ILLEGAL_PLAY, wxString());
                return;
            }
        }
        game.NotifyBoardChanged();
    } catch (const std::exception& e) {
        Raise("ServerRequest::UpdateGame()", e);
    }
}

// CMD_SHOW_HAND: a hand shown face up at the user's table.
void ServerRequest::ShowHand()
{
    try {
        const wxString table = m_tokenizer.GetName();
        const Chair seat(m_tokenizer.GetInt());
        const wxString cards = m_tokenizer.GetString();
        CBoard* board = m_core.GetGame().currentBoard;
        if (!IsCurrentTable(table) || !board)
            return;
        // Only the four players hold a hand; another seat shows nothing and is no fault of the deal.
        if (seat.value < 0 || seat.value > 3)
            return;
        if (!board->setDeck(ToCharString(cards).c_str(), seat)) {
            Raise("ServerRequest::ShowHand()", "Deck string length must be 13 or 52!");
            return;
        }
        if (TableViewReactions* view = m_frame.GetTableView())
            view->ShowHand(seat, board->hands[seat.value]);
    } catch (const std::exception& e) {
        Raise("ServerRequest::ShowHand()", e);
    }
}

// CMD_UNDO: the answer to an undo request of a server up to version 60329.
void ServerRequest::Undo()
{
    try {
        m_tokenizer.GetString();
        const int kind = m_tokenizer.GetInt();
        if (GetConfig()->ServerVersionNumber > 60329)
            return;
        switch (kind) {
        case 1:
            m_core.GetGame().UndoBid();
            Notice("MSG_BID_UNDONE");
            break;
        case 2:
            m_core.GetGame().UndoPlay();
            Notice("MSG_PLAY_UNDONE");
            break;
        case 3:
            Notice("MSG_UNDO_NO_BIDS");
            break;
        case 4:
            Notice("MSG_UNDO_OUT_OF_TURN");
            break;
        default:
            Raise("ServerRequest::Undo()", ERROR_UNKNOWN_CASE, wxString());
            break;
        }
    } catch (const std::exception& e) {
        Raise("ServerRequest::Undo()", e);
    }
}

// SRV_UNDO: moves taken back on a newer server.
void ServerRequest::UndoMoves()
{
    const int count = m_tokenizer.GetInt();
    const int kind = m_tokenizer.GetInt();
    m_core.GetGame().Undo(count);
    if (kind == 2)
        Notice("MSG_PLAY_UNDONE");
    else if (kind == 1)
        Notice("MSG_BID_UNDONE");
}

// CMD_CLAIM: a claim at the table.
void ServerRequest::Claim()
{
    try {
        m_tokenizer.GetString();
        const int tricks = m_tokenizer.GetInt();
        const int claimId = m_tokenizer.GetInt();
        if (!InRange(tricks, 0, 13, "tricks", "CMD_CLAIM"))
            return;
        m_frame.Claim(claimId, tricks);
    } catch (const std::exception& e) {
        Raise("ServerRequest::Claim()", e);
    }
}

// CMD_CLAIM_RESPONSE: a player's answer to a claim.
void ServerRequest::ClaimResponse()
{
    try {
        const int claimId = m_tokenizer.GetInt();
        const int answer = m_tokenizer.GetInt();
        const Chair seat(m_tokenizer.GetInt());
        m_frame.ClaimResponse(claimId, answer, seat);
    } catch (const std::exception& e) {
        Raise("ServerRequest::ClaimResponse()", e);
    }
}

// CMD_ABORT
void ServerRequest::Abort()
{
    try {
        m_frame.OnAbort();
    } catch (const std::exception& e) {
        Raise("ServerRequest::Abort()", e);
    }
}

// CMD_TABLE_SCORE: the table's running score.
void ServerRequest::TableScore()
{
    try {
        int values[5];
        for (int& v : values)
            v = m_tokenizer.GetInt();
        if (TableViewReactions* view = m_frame.GetTableView())
            view->SetTableScore(values[0], values[1], values[2], values[3], values[4]);
        if (CurrentTable().isCarousel)
            m_carousel->SetTableScoreState(values[0]);
    } catch (const std::exception& e) {
        Raise("ServerRequest::TableScore()", e);
    }
}

// CMD_RESET_SCORE
void ServerRequest::ResetScore()
{
    try {
        if (TableViewReactions* view = m_frame.GetTableView())
            view->ResetScore();
        if (CurrentTable().isCarousel)
            m_carousel->SetTableScoreState(0);
        else
            Notice("MSG_SCORE_RESET_BY_HOST");
    } catch (const std::exception& e) {
        Raise("ServerRequest::ResetScore()", e);
    }
}

// CMD_TIMER: the countdowns of the lobby and the table.
void ServerRequest::Timer()
{
    try {
        const int kind = m_tokenizer.GetInt();
        const int seconds = m_tokenizer.GetInt();
        m_frame.UpdateTimerLabels(kind, seconds);
    } catch (const std::exception& e) {
        Raise("void ServerRequest::Timer()", e);
    }
}
