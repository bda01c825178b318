// Framing of the game server's wire protocol, as the server sees it.
//
// Client to server: sequence, byte 2, code, byte 2, body, byte 6; the body's fields are separated
// by byte 2. Server to client: code, then every field preceded by byte 2, then byte 6; byte 3 stands
// in front of each repeated record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

constexpr char kFieldSep = '\x02';
constexpr char kRecordSep = '\x03';
constexpr char kEnd = '\x06';

// Message codes the stand-in speaks so far.
enum Code : int {
    CMD_ACK = 0,
    CMD_BID = 1,
    CMD_CHAT = 2,
    CMD_CONNECTION_TEST = 4,
    CMD_TABLE_JOIN_BY_NAME = 6,
    CMD_LOGIN = 9,
    CMD_NEW_BOARD = 10,
    CMD_PLAY_CARD = 11,
    CMD_SERVE_TABLE = 12,
    CMD_SHOW_HAND = 13,
    CMD_SIT = 14,
    CMD_UPDATE_GAME = 16,
    CMD_VIEW_TABLE_USERS = 17,
    CMD_VIEW_TABLES = 18,
    CMD_SYSTEM_MESSAGE = 19,
    CMD_USER_MOVEMENT = 22,
    CMD_END_OF_GAME = 23,
    CMD_LOGOUT = 25,
    CMD_CHANGE_LABEL = 28,
    CMD_ABORT = 27,
    CMD_TABLE_SCORE = 30,
    CMD_HISTORY_RESULT = 41,
    CMD_CONFIG = 43,
    CMD_TABLE_PARAMETERS = 44,
    CMD_USER_PARAMETERS = 52,
    CMD_ACTIVITY_LIST = 63,
    CMD_TABLE_JOIN_BY_ID = 66,
    SRV_BOARD_RESULT = 1001,
    SRV_USER_TABLE_PARAMETERS = 1002,
    SRV_ACTIVITY_RECONNECT_FINISHED = 1005,
    SRV_ACTIVITY_CHANGE_START = 1006,
    SRV_ACTIVITY_CHANGE_END = 1007,
    SRV_TABLE_PARAMETERS_UPDATE = 1015,
    SRV_TABLE_PARAMETERS_ERASE = 1016,
    SRV_TABLE_PARAMETERS = 1024,
    SRV_VIEW_TABLES = 1025,
    CLI_ACTIVITY_CHANGE = 2004,
    CLI_TABLE_PARAMETERS = 2018,
    CLI_VIEW_TABLES = 2025,
    SRV_SERVER_VERSION = 1017,
    SRV_CONTACTS = 1018,
    SRV_CONVENTIONCARD_LIST = 1036,
    CLI_SERVER_RESPONSE_TIME = 2008,
    CLI_CONVENTIONCARD_LIST = 2034,
};

// One message received from a client.
struct ReceivedFrame {
    int connection = 0; // number of the connection it came on, 1 upward
    std::string bytes;  // exactly as received, end byte included
    bool valid = false; // sequence and code were numbers
    int32_t sequence = 0;
    int code = -1;
    std::string body;                // everything between the second byte 2 and the end byte
    std::vector<std::string> fields; // the body split at byte 2 (an empty body is one empty field)
};

// Cuts the next complete client message off the front of `buffer`. Returns false when no end byte
// is there yet. A message that does not start with two numbers comes back with valid == false.
bool CutClientFrame(std::string& buffer, ReceivedFrame& frame);

// Parses a decimal 32-bit number with an optional sign; the whole text must be the number.
bool ParseInt(const std::string& text, int32_t& value);

// Splits at byte 2.
std::vector<std::string> SplitFields(const std::string& body);

// The frame as a log line: bytes 2, 3 and 6 shown as "|", "#" and "**", other control bytes as
// "\xNN"; the password field of CMD_LOGIN as asterisks.
std::string LogText(const ReceivedFrame& frame);
std::string LogText(const std::string& raw);

// Builds one server message.
class OutMessage
{
public:
    explicit OutMessage(int code);
    OutMessage& Add(const std::string& text); // a text field; control bytes but tab and line feed are dropped
    OutMessage& Add(int64_t number);
    OutMessage& Add(bool flag);
    OutMessage& Add(const char* text) { return Add(std::string(text)); }
    OutMessage& Add(int number) { return Add(static_cast<int64_t>(number)); }
    OutMessage& Record();      // starts a repeated record: its fields follow byte 3
    std::string Bytes() const; // the message with its end byte

private:
    std::string text_;
    bool recordStart_ = false;
};

// CMD_ACK for a sequence number.
std::string AckFrame(int32_t sequence);

} // namespace localserver
