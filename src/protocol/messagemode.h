// The kinds of a line in the main window's message area; the kind chooses its colour.
#pragma once

enum MessageModeEnum : int {
    MESSAGE_MODE_PLAIN = 0,
    MESSAGE_MODE_WARNING = 1,
    MESSAGE_MODE_SUCCESS = 2,
    MESSAGE_MODE_PRIVATE = 3,
    MESSAGE_MODE_CHAT = 4,
    MESSAGE_MODE_NOTICE = 5,
    MESSAGE_MODE_TEACHER = 6,
    MESSAGE_MODE_DIRECTOR = 7,
};
