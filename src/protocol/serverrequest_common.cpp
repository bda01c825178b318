// What the message handlers share: notices, the user's table and the competitions by kind.
#include <string>

#include "model/competition.h"
#include "model/table.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/serverrequest.h"
#include "protocol/tableviewreactions.h"
#include "settings/appservices.h"
#include "settings/stringtable.h"

void ServerRequest::Notice(const char* key, const wxString& a1, const wxString& a2)
{
    m_frame.DisplayMessage(MESSAGE_MODE_NOTICE, g_stringTable->Translate(key), a1, a2);
}

Table& ServerRequest::CurrentTable()
{
    if (Table* table = m_frame.GetTableController())
        return *table;
    // Without a table view the handlers write a table of their own that nothing shows.
    static Table none;
    none.Reset();
    return none;
}

// The table name of a call, a card or a hand must be the user's own table, letter case included.
bool ServerRequest::IsCurrentTable(const wxString& name)
{
    return name == CurrentTable().host;
}

Competition* ServerRequest::CompetitionOf(int kind)
{
    return kind == 1 ? m_competition1.get() : kind == 2 ? m_competition2.get() : nullptr;
}

// An integer field whose text is empty marks a record without its key (a separator right before
// the end of the message): such a record is skipped.
bool ServerRequest::ReadKey(int& value)
{
    const wxString field = m_tokenizer.GetString();
    const std::wstring text = field.ToStdWstring();
    value = MessageTokenizer::ReadNumber(text.data(), text.data() + text.size());
    return !field.empty();
}

bool ServerRequest::InRange(int value, int low, int high, const char* field, const char* where)
{
    if (value >= low && value <= high)
        return true;
    CorePrint(wxString::Format("%s: %s %d is outside %d..%d", where, field, value, low, high));
    return false;
}
