// Message codes and field helpers of the club's member services: people, convention cards,
// results, claims and votes.
#pragma once

#include <cstdint>
#include <string>

#include "localserver/wire.h"

namespace localserver {

enum ClubCode : int {
    CMD_BOARD_RESULT_GET_BY_NR = 7,
    CMD_UNDO = 15,
    CMD_CLAIM = 20,
    CMD_CLAIM_RESPONSE = 21,
    CMD_IDENTITY_GET = 24,
    CMD_LEVEL_UPDATE = 32,
    CMD_SEARCH_USER = 34,
    CMD_IDENTITY_UPDATE = 67,
    SRV_HISTORY_ERASE = 1011,
    SRV_USERNAME = 1013,
    SRV_COMPETITION_RESULT = 1026,
    SRV_COMPETITION_EVALUATION = 1027,
    SRV_USER_LEAVE_OPINION = 1028,
    SRV_FOLLOW_PLAYER = 1030,
    SRV_HISTORY_GET_BY_PLAYERNAME = 1031,
    SRV_CONVENTIONCARD = 1035,
    SRV_VOTE = 1040,
    SRV_VOTE_CANCEL = 1041,
    SRV_VOTE_VERDICT = 1043,
    SRV_UNDO = 1045,
    CLI_USERNAME_GET = 2015,
    CLI_ASSIGN_SEATS = 2017,
    CLI_CONTACT = 2019,
    CLI_PREVIOUS_COMPETITION_EVALUATION = 2026,
    CLI_USER_LEAVE_OPINION = 2027,
    CLI_FOLLOW_PLAYER = 2028,
    CLI_HISTORY_RESULT_SET = 2029,
    CLI_HISTORY_GET_BY_PLAYERNAME = 2030,
    CLI_CONVENTIONCARD_SET = 2031,
    CLI_CONVENTIONCARD_DEL = 2032,
    CLI_CONVENTIONCARD_GET = 2033,
    CLI_CONVENTIONCARD_SELECT = 2035,
    CLI_VOTE_RESPONSE = 2040,
    CLI_UNDO = 2041,
};

// Field `i` of a received message as a number; false when missing or not a number.
inline bool NumberField(const ReceivedFrame& frame, size_t i, int& value)
{
    int32_t v = 0;
    if (i >= frame.fields.size() || !ParseInt(frame.fields[i], v))
        return false;
    value = v;
    return true;
}

// Field `i` as text; empty when missing.
inline std::string TextField(const ReceivedFrame& frame, size_t i)
{
    return i < frame.fields.size() ? frame.fields[i] : std::string();
}

// The number of UTF-8 characters in a text (continuation bytes are not counted).
inline size_t CharacterCount(const std::string& text)
{
    size_t n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace localserver
