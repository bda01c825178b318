// kestro-localserver: the stand-in game server on 127.0.0.1.
//
//   kestro-localserver --port N [--idle-seconds S] [--refuse-user NAME=CODE]
//                      [--refuse-password PASSWORD=CODE] [--login-result 0|4] [--privilege LEVEL]
//                      [--director NAME]... [--operator NAME]... [--tournament-start SECONDS]
//                      [--seed N] [--pace MS] [--log FILE]
//
// Port 0 picks a free port. The chosen port is announced on standard output as
// "listening on 127.0.0.1:PORT"; every message and event is logged to standard error (or to FILE),
// passwords masked. The server stops by itself after S seconds (default 1800) without a connection
// or a message. At a table where a member plays, the stand-ins make a call or card about every
// --pace milliseconds (default 700) and pause longer after a complete trick; 0 makes them act at
// once (the tests). A director may correct results; an operator relays the matches of the vugraph
// activities; the first tournament starts SECONDS (default 180) after its information is first
// asked for.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "localserver/localserver.h"

namespace {

void Usage()
{
    std::fprintf(stderr, "usage: kestro-localserver --port N [--idle-seconds S] [--refuse-user NAME=CODE]\n"
                         "       [--refuse-password PASSWORD=CODE] [--login-result 0|4] [--privilege LEVEL]\n"
                         "       [--director NAME]... [--operator NAME]... [--tournament-start SECONDS]\n"
                         "       [--seed N] [--pace MS] [--log FILE]\n");
}

bool ParseNumber(const char* text, long min, long max, long& value)
{
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        return false;
    value = v;
    return true;
}

bool SplitRefusal(const std::string& arg, std::string& key, int& code)
{
    size_t eq = arg.rfind('=');
    long v = 0;
    if (eq == std::string::npos || !ParseNumber(arg.c_str() + eq + 1, 1, 1000, v))
        return false;
    key = arg.substr(0, eq);
    code = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    localserver::LocalServer server;
    localserver::ServerOptions options;
    // The quick match, with Butler, in the competition activities.
    options.quickMatch = 2;
    options.naturalStandIns = true;
    // A member sees the stand-ins' cards come one by one, and a complete trick stay a moment.
    options.standInPace = std::chrono::milliseconds(700);
    options.trickPause = std::chrono::milliseconds(1500);
    // The stand-ins solve as many layouts for a card as the pace allows.
    options.standInLayouts = 0;
    // The club's tournament starts three minutes after a member first looks at it.
    options.tournamentStartSeconds = 180;
    long port = -1;
    std::vector<std::string> directors; // tournament directors: may correct results
    std::vector<std::string> operators; // vugraph operators: relay the matches of the vugraph activities
    FILE* log = stderr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        std::string key;
        int code = 0;
        if (arg == "--port" && value && ParseNumber(value, 0, 65535, number)) {
            port = number;
        } else if (arg == "--idle-seconds" && value && ParseNumber(value, 1, 86400 * 7, number)) {
            options.idleLimit = std::chrono::seconds(number);
        } else if (arg == "--login-result" && value && ParseNumber(value, 0, 1000, number)) {
            options.loginResult = static_cast<int>(number);
        } else if (arg == "--privilege" && value && ParseNumber(value, 0, 100, number)) {
            options.privilegeLevel = static_cast<int>(number);
        } else if (arg == "--refuse-user" && value && SplitRefusal(value, key, code)) {
            server.RefuseUser(key, code);
        } else if (arg == "--refuse-password" && value && SplitRefusal(value, key, code)) {
            server.RefusePassword(key, code);
        } else if (arg == "--seed" && value && ParseNumber(value, 1, 1000000000, number)) {
            options.seed = static_cast<unsigned>(number);
        } else if (arg == "--pace" && value && ParseNumber(value, 0, 10000, number)) {
            options.standInPace = std::chrono::milliseconds(number);
            options.trickPause = std::chrono::milliseconds(number * 15 / 7);
        } else if (arg == "--director" && value && *value) {
            directors.push_back(value);
        } else if (arg == "--operator" && value && *value) {
            operators.push_back(value);
        } else if (arg == "--tournament-start" && value && ParseNumber(value, 0, 86400 * 7, number)) {
            options.tournamentStartSeconds = static_cast<int>(number);
        } else if (arg == "--log" && value) {
            FILE* file = std::fopen(value, "a");
            if (!file) {
                std::fprintf(stderr, "kestro-localserver: cannot open %s\n", value);
                return 2;
            }
            if (log != stderr)
                std::fclose(log);
            log = file;
        } else {
            Usage();
            return 2;
        }
        ++i;
    }
    if (port < 0) {
        Usage();
        return 2;
    }
    server.SetOptions(options);
    for (const std::string& name : directors)
        server.SetUserRights(name, options.privilegeLevel, true);
    for (const std::string& name : operators)
        server.SetVugraphOperator(name, true);
    server.SetLogStream(log);
    bool ok = server.Run(static_cast<uint16_t>(port), [](uint16_t chosen) {
        std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(chosen));
        std::fflush(stdout);
    });
    if (!ok) {
        std::fprintf(stderr, "kestro-localserver: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    return 0;
}
