// CMD_USER_MOVEMENT: a user started, joined or left a table, or took a seat.
#include "model/chair.h"
#include "model/collection.h"
#include "model/game.h"
#include "model/table.h"
#include "model/user.h"
#include "model/userstates.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "settings/errors.h"
#include "settings/stringtable.h"

// Applies one user's move between the lobby, tables and seats to the local state, then words a
// notice for it. After all seven fields are read, the kind picks the branch: 3 and 4 put a user at
// a table, 5 takes one away, 6 seats one. When the move is the user's own, the running board ends
// first and the own location or seat changes; otherwise the user list of the current table
// follows. The silent flag holds back notices, never a state change. Departures get their text
// from LeftTableLine, which chooses it by the cause.
void ServerRequest::UserMovement()
{
    const wxString name = m_tokenizer.GetName();
    const wxString from = m_tokenizer.GetName();
    const wxString to = m_tokenizer.GetName();
    const Chair seat(m_tokenizer.GetInt());
    const int kind = m_tokenizer.GetInt();
    const int cause = m_tokenizer.GetInt();
    const bool silent = m_tokenizer.GetBool();
    const bool own = name == m_core.GetOwnUser().loginName;
    // A seat out of range drops the whole message here, before a board is ended or a list changed.
    if (!InRange(seat.value, CHAIR_NONE, CHAIR_VISITOR, "seat", "CMD_USER_MOVEMENT"))
        return;
    StringTable& st = *g_stringTable;
    // The seat's name, translated only for the lines that show it.
    const auto seatText = [&] { return st.ChairText(seat).Lower(); };

    switch (kind) {
    case 3:
    case 4:
        if (own) {
            m_core.GetGame().EndBoard();
            m_frame.OnJoinedTable();
            if (!silent) {
                // Cause 6 reuses the text that LeftTableLine shows for another user, with the
                // translated word for "you" in the place of the name.
                if (kind == 3 && cause == 6)
                    Notice("MSG_TEAMS_TABLE_DELEGATED", st.Translate("STR_YOU").Lower());
                else if (kind == 3)
                    Notice("MSG_SERVED_OK");
                else
                    Notice("MSG_JOIN_OK", to);
            }
        } else if (kind == 3) {
            if (!silent) {
                // The new table may not be in the list yet. Its summary is then empty, and
                // CollapseBlanks closes the gap this leaves in the sentence.
                const Table* table = m_core.GetTables().FindByName(to);
                wxString text =
                    st.TranslateArgs("MSG_USER_STARTED_TABLE", to, table ? st.TableSummaryText(table) : wxString());
                m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, CollapseBlanks(text));
            }
        } else if (to == CurrentTable().host) {
            // A user who joined another table with the same name in other letters stays away.
            m_frame.AddUser(name, Chair(CHAIR_VISITOR), true);
            if (!silent)
                Notice("MSG_JOIN_IN_FORM", name);
        } else if (!silent) {
            Notice("MSG_USER_JOINED_TABLE", name, to);
        }
        m_frame.RefreshUserList();
        break;
    case 5:
        if (own) {
            m_core.GetGame().EndBoard();
            m_frame.SetConnectionState(LOCATION_LOBBY);
            m_frame.InvalidateChatTargets();
        } else {
            m_frame.RemoveUser(name);
        }
        m_frame.RefreshUserList();
        if (!silent)
            LeftTableLine(own, name, from, cause);
        break;
    case 6:
        // Another user is seated only at the user's own table (a user who sat down elsewhere
        // does not belong here); an empty table name is taken as this table.
        if (own || to.empty() || to == CurrentTable().host)
            m_frame.AddUser(name, seat, true);
        if (own) {
            m_core.GetGame().EndBoard();
            // NewBoard and UpdateGame compare the seat in their message with this value and ignore
            // a deal for another seat, so it must be current before the next deal arrives.
            m_core.GetOwnUser().seat = seat;
            m_frame.InvalidateChatTargets();
            if (!silent)
                Notice(cause == 7 ? "MSG_MOVEMENT_CAUSE_SEAT_ASSIGNMENT" : "MSG_SIT_OK", seatText());
        } else if (!silent) {
            Notice("MSG_USER_IS_NOW", name, seatText());
        }
        m_frame.RefreshUserList();
        break;
    default:
        break;
    }
    // Runs for every kind, an unknown one included; only the seat check above leaves earlier.
    m_frame.OnSeatTaken();
}

// The line for a user who left a table, by the cause.
void ServerRequest::LeftTableLine(bool own, const wxString& name, const wxString& from, int cause)
{
    switch (cause) {
    case 0:
    case 4:
        // A user in the lobby needs the table's name to place the departure; at a table the line
        // goes without it.
        if (own)
            Notice("MSG_LEAVE_TABLE_USER_CMD");
        else if (m_core.GetOwnUser().locationState == LOCATION_LOBBY)
            Notice("MSG_USER_LEFT_TABLE", name, from);
        else
            Notice("MSG_LEAVE_TABLE_INFORM_USER_CMD", name);
        break;
    case 1:
        Notice("MSG_TABLE_CLOSE_NO_PLAYERS");
        break;
    case 2:
        Notice("MSG_TABLE_CLOSE_BY_SERVER");
        break;
    case 3:
        if (own)
            Notice("MSG_LEAVE_TABLE_HOST_REQUEST");
        else
            Notice("MSG_LEAVE_TABLE_INFORM_HOST_REQUEST", name);
        break;
    case 5:
        Notice("MSG_LEAVE_TABLE_INFORM_LOST_CONNECTION", name);
        break;
    case 6:
        Notice("MSG_TEAMS_TABLE_DELEGATED", name);
        break;
    // Cause 7 is known but has no line; its own case keeps it out of the error below.
    case 7:
        break;
    default:
        Raise("ServerRequest::LeftTableLine(bool, const wxString &, const wxString &, int)", ERROR_UNKNOWN_CASE,
              wxString());
        break;
    }
}
