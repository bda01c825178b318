/*
 * Builds command texts and sends them framed as sequence, code, body and end character.
 * CommandBody joins cleaned fields with separators; Send adds the header, writes through the main
 * window and logs in debug mode. For a command that waits for an answer, ExpectReply comes first
 * and reserves the next sequence number, Send starts its clock, and OnAck with that number ends
 * the busy state. A second sequence number and watch measure response times independently of that
 * wait. Zero in either number means that nothing is pending.
 */
#include "protocol/servercommand.h"

#include <string>

#include <exception>
#include <limits>

#include <wx/utils.h>

#include "model/user.h"
#include "platform/machineinfo.h"
#include "protocol/coreobjects.h"
#include "protocol/mainwindowreactions.h"
#include "protocol/messages.h"
#include "protocol/servertext.h"
#include "settings/appservices.h"
#include "settings/version.h"

ServerCommand* g_serverCommand = nullptr;

// Returns the one replaced, so a caller can put it back; ownership is not taken.
ServerCommand* SetServerCommand(ServerCommand* command)
{
    ServerCommand* previous = g_serverCommand;
    g_serverCommand = command;
    return previous;
}

namespace {

const wxChar kPasswordMask[] = wxT("********");

} // namespace

// ---- CommandBody ----

void CommandBody::Separate()
{
    // m_empty tells whether a field was added, not whether there is text: an empty first field is
    // still followed by a separator, so the later fields keep their positions.
    if (!m_empty)
        m_body += FIELD_SEPARATOR;
    m_empty = false;
}

CommandBody& CommandBody::Number(long long value)
{
    Separate();
    // Digits and a sign only: no formatting machinery needed (the keep-alive's number goes out
    // every 15 s from a program that was asleep).
    m_body += wxString::FromAscii(std::to_string(value).c_str());
    return *this;
}

CommandBody& CommandBody::Flag(bool value)
{
    Separate();
    m_body += value ? wxT('1') : wxT('0');
    return *this;
}

namespace {

bool Removed(wxUint32 c, CommandBody::FieldKind kind)
{
    // Control characters would break the framing, as 2, 3 and 6 structure a message. FIELD_LINES
    // keeps tab and newline but loses the carriage return.
    if (c < 32)
        return !(kind == CommandBody::FIELD_LINES && (c == '\t' || c == '\n'));
    if (kind == CommandBody::FIELD_NAME)
        return c == 127 || (c >= 128 && c <= 159);
    return false;
}

// Appends the text without the characters its kind removes, a run of kept characters at a time.
void AppendClean(wxString& out, const wxString& text, CommandBody::FieldKind kind)
{
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    out.reserve(out.length() + length);
    size_t run = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!Removed(static_cast<wxUint32>(chars[i]), kind))
            continue;
        // With two removed characters in a row i equals run and nothing is appended.
        if (i > run)
            out.append(chars + run, i - run);
        run = i + 1;
    }
    if (length > run)
        out.append(chars + run, length - run);
}

} // namespace

CommandBody& CommandBody::Add(const wxString& text, FieldKind kind)
{
    Separate();
    // A name the program shows cleaned goes back to the server as the server sent it.
    AppendClean(m_body, kind == FIELD_NAME ? ServerNameOf(text) : text, kind);
    return *this;
}

wxString CommandBody::CleanField(const wxString& text, FieldKind kind)
{
    // No separator and no ServerNameOf here, unlike Add.
    wxString result;
    AppendClean(result, text, kind);
    return result;
}

// ---- ServerCommand: framing and the reply gate ----

ServerCommand::ServerCommand(CoreObjects& core, MainWindowReactions& frame) : m_core(core), m_frame(frame) {}

ServerCommand::~ServerCommand()
{
    // Only if still installed: another object set since then must stay.
    if (g_serverCommand == this)
        g_serverCommand = nullptr;
    if (GetSystemMessageSink() == this)
        SetSystemMessageSink(nullptr);
}

int32_t ServerCommand::AsSigned(uint32_t value)
{
    if (value <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(value);
    // Avoids converting an out-of-range value directly: 4294967295 becomes 2147483647, and adding
    // -2147483648 gives -1.
    return static_cast<int32_t>(value - 2147483648u) + std::numeric_limits<int32_t>::min();
}

wxString ServerCommand::MaskForLog(int32_t code, const wxString& message)
{
    if (code != CMD_LOGIN)
        return message;
    // sequence, code, user name, password, ...: the password is the fourth field.
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        start = message.find(FIELD_SEPARATOR, start);
        if (start == wxString::npos)
            return message;
        ++start;
    }
    size_t end = start;
    while (end < message.length() && message[end] != FIELD_SEPARATOR && message[end] != MESSAGE_END)
        ++end;
    // The mask has a fixed length, so the log shows neither the password's length nor whether it
    // was empty.
    return message.substr(0, start) + kPasswordMask + message.substr(end);
}

bool ServerCommand::Send(int32_t code, const wxString& body)
{
    try {
        m_frame.ReleaseInputHold(false);

        // The number is used up even when the write fails.
        m_lastSequence = Next(m_lastSequence);
        const uint32_t sequence = m_lastSequence;
        // True when ExpectReply reserved this number; the clock restarts here, at the actual
        // sending.
        if (sequence == m_awaitedSequence) {
            m_awaitedCommand = code;
            m_awaitedWatch.Start();
        }

        wxString record;
        // One command is timed at a time. The result of the previous one travels behind this
        // message as a message of its own with sequence 0, which takes no number: for command 7
        // and 120 ms its fields are 0, the response-time code, 7 and 120.
        if (m_core.GetOwnUser().measureResponseTimes && m_timedSequence == 0) {
            int32_t previous = m_timedCommand;
            m_timedCommand = code;
            m_timedSequence = sequence;
            m_timedWatch.Start();
            if (previous > 0)
                record.Printf("0\x02%d\x02%d\x02%d%c", int(CLI_SERVER_RESPONSE_TIME), int(previous),
                              int(m_lastResponseTime), MESSAGE_END);
        }

        // The header without the formatting machinery, as the body's numbers.
        wxString message = wxString::FromAscii(std::to_string(int(AsSigned(sequence))).c_str());
        message += wxT('\x02');
        message += wxString::FromAscii(std::to_string(int(code)).c_str());
        message += wxT('\x02');
        message.reserve(message.length() + body.length() + 1 + record.length());
        message += body;
        message += MESSAGE_END;
        message += record;

        bool written = m_frame.SendToServer(message, true);
        if (m_core.IsDebug()) {
            if (written) {
                if (code != CMD_CONNECTION_TEST)
                    CorePrint(wxString::Format("S %s: \x02%s", CommandName(code), MaskForLog(code, message)));
            } else {
                CorePrint(wxString::Format("\nX %s: \x02%s\n", CommandName(code), MaskForLog(code, message)));
            }
        }
        // An unwritten command gets no acknowledgement, so OnAck could not end the busy state.
        if (!written)
            m_frame.SetBusy(false);
        return written;
    } catch (const std::exception&) {
        return false;
    }
}

bool ServerCommand::ExpectReply()
{
    if (m_frame.IsBusy())
        return false;
    // -1 stands until Send fills in the code. After sequence 41 this awaits 42, so a different
    // command sent in between would take the reserved number.
    m_awaitedCommand = -1;
    m_awaitedSequence = Next(m_lastSequence);
    m_awaitedWatch.Start();
    m_frame.SetBusy(true);
    return true;
}

bool ServerCommand::OnAck(int32_t sequence)
{
    // The client never sends sequence 0: an acknowledgement of 0 belongs to nothing.
    if (sequence == 0)
        return true;
    const uint32_t acked = static_cast<uint32_t>(sequence);
    if (acked == m_awaitedSequence) {
        // Paused, not cleared: GetWaitTime then keeps giving the time this reply took.
        m_awaitedWatch.Pause();
        m_frame.SetBusy(false);
    }
    if (acked == m_timedSequence) {
        m_lastResponseTime = m_timedWatch.Time();
        CorePrint(wxString::Format("Command %d took %d ms to execute (CommandCount = %d).", int(m_timedCommand),
                                   int(m_lastResponseTime), int(AsSigned(m_timedSequence))));
        // Zero lets a later Send time a new command; m_timedCommand stays for its report.
        m_timedSequence = 0;
        m_timedWatch.Start();
    }
    return true;
}

void ServerCommand::ClearExpectedReply()
{
    // The busy state and the response timing are left as they are.
    m_awaitedCommand = 0;
    m_awaitedSequence = 0;
    m_awaitedWatch.Start();
}

int32_t ServerCommand::GetWaitTime() const
{
    return m_awaitedSequence == 0 ? 0 : m_awaitedWatch.Time();
}

void ServerCommand::Reset()
{
    m_lastSequence = 0;
    m_awaitedCommand = 0;
    m_awaitedSequence = 0;
    m_timedCommand = 0;
    m_timedSequence = 0;
    m_lastResponseTime = 0;
    m_awaitedWatch.Start();
    m_timedWatch.Start();
}

// ---- Connection, log and lists ----

bool ServerCommand::SystemMessage(const wxString& text)
{
    return Send(CMD_SYSTEM_MESSAGE, CommandBody().Lines(text));
}

bool ServerCommand::ActivityList()
{
    return Send(CMD_ACTIVITY_LIST, wxString());
}

bool ServerCommand::Login(const wxString& userName, const wxString& password)
{
    int major = 0;
    int minor = 0;
    wxGetOsVersion(&major, &minor);
    const MachineInfo& machine = m_core.GetMachineInfo();
    wxString system =
        wxString::Format("OS version (%d.%d) ", major, minor) + wxGetOsDescription() + " " + machine.GetProcessor();
    // Name and password must stay first and second: behind sequence and code the password is then
    // the fourth field, which MaskForLog hides.
    return Send(CMD_LOGIN, CommandBody()
                               .Name(userName)
                               .Text(password)
                               .Text(GetVersionNumber())
                               .Number(GetClientType())
                               .Text(system)
                               .Text(machine.GetHardwareAddress()));
}

bool ServerCommand::ConnectionTest(bool busy, int32_t busyTicks)
{
    return Send(CMD_CONNECTION_TEST, CommandBody().Flag(busy).Number(busyTicks));
}

bool ServerCommand::Logout()
{
    // An empty body still leaves the separator after the code, directly before the end character.
    return Send(CMD_LOGOUT, wxString());
}
