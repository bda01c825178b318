#pragma once
// How the download program kestrovane-fetch (src/fetch) answers the update window, which runs it for
// each request so that the program itself does not load the HTTP and TLS libraries at start-up: the
// body on its standard output, its result as its exit status, and a redirection's target as one line
// on its standard error.
namespace fetch {

// The exit status.
enum Result {
    kOk = 0,                 // a whole reply: its body was written, or it redirects
    kWrongSize = 1,          // an error status, a broken transfer, more bytes than the limit
    kNoConnection = 2,       // no such host, no connection, a failed TLS handshake, a bad address
    kRefusedCertificate = 3, // the server's certificate could not be verified for its name
    kTimedOut = 7,           // the whole transfer took too long, or it stalled
};

// The error line of a redirection the request may follow (on the origin's own host: to its own
// scheme and port, or to https), followed by the target.
constexpr const char* kRedirectLine = "redirect ";
// The error line of a redirection to anywhere else, followed by the target.
constexpr const char* kRefusedLine = "refused ";
// The program's file name: next to kestrovane in the build tree, in <libdir>/kestrovane installed.
constexpr const char* kProgramFile = "kestrovane-fetch";

} // namespace fetch
