// kestrovane-fetch URL ORIGIN LIMIT WHOLE_MS STALL_SECONDS
//
// One HTTP or HTTPS GET for the update window (see platform/fetchresult.h): the body goes to standard
// output, never more than LIMIT bytes; a redirection is not followed but named on standard error,
// as allowed when it stays on ORIGIN's host (at its scheme and port, or over https); the whole transfer
// ends after WHOLE_MS milliseconds, or after STALL_SECONDS without a byte. The exit status is the
// result.
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/fetchresult.h"

namespace {

bool IsRedirection(long status)
{
    return status >= 300 && status < 400;
}

struct Sink {
    CURL* easy = nullptr;
    uint64_t limit = 0;
    uint64_t received = 0;
};

bool WriteAll(const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

size_t WriteToSink(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    long status = 0;
    curl_easy_getinfo(sink->easy, CURLINFO_RESPONSE_CODE, &status);
    if (IsRedirection(status))
        return n;
    if (n > sink->limit - sink->received)
        return 0; // more than can be right: the transfer stops with a write error
    sink->received += n;
    return WriteAll(data, n) ? n : 0;
}

// The scheme, host and port of a URL as libcurl reads it (the port also when it is the scheme's
// default); empty when it is no URL.
struct Address {
    std::string scheme, host, port;
    bool operator==(const Address& other) const
    {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

Address AddressOf(const char* url)
{
    Address address;
    CURLU* parsed = curl_url();
    if (!parsed || curl_url_set(parsed, CURLUPART_URL, url, 0) != CURLUE_OK) {
        curl_url_cleanup(parsed);
        return address;
    }
    const std::pair<CURLUPart, std::string*> parts[] = {
        {CURLUPART_SCHEME, &address.scheme}, {CURLUPART_HOST, &address.host}, {CURLUPART_PORT, &address.port}};
    for (const auto& part : parts) {
        char* text = nullptr;
        if (curl_url_get(parsed, part.first, &text, CURLU_DEFAULT_PORT) == CURLUE_OK && text) {
            *part.second = text;
            std::transform(part.second->begin(), part.second->end(), part.second->begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        curl_free(text);
    }
    curl_url_cleanup(parsed);
    return address;
}

// A redirection stays on the origin's own host: at its own scheme and port, or from http to https.
bool MayRedirectTo(const char* origin, const char* target)
{
    const Address to = AddressOf(target);
    const Address from = AddressOf(origin);
    if (to.host.empty() || to.host != from.host)
        return false;
    return to == from || to.scheme == "https";
}

bool ReadNumber(const char* text, long long least, long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= least;
}

int Fetch(const char* url, const char* origin, uint64_t limit, long wholeMs, long stallSeconds)
{
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return fetch::kNoConnection;
    CURL* easy = curl_easy_init();
    if (!easy)
        return fetch::kNoConnection;
    Sink sink;
    sink.easy = easy;
    sink.limit = limit;
    curl_easy_setopt(easy, CURLOPT_URL, url);
    // http and https only; the certificate is checked (the package's signature stays the proof of
    // the package). Redirections are left to the caller.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, wholeMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(easy);
    int result = fetch::kWrongSize;
    switch (code) {
    case CURLE_OK: {
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (IsRedirection(status) && curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
            location) {
            // One line: a target with a line break in it is no address to follow.
            const std::string target(location);
            const bool oneLine = target.find_first_of("\r\n") == std::string::npos;
            std::fprintf(stderr, "%s%s\n",
                         oneLine && MayRedirectTo(origin, location) ? fetch::kRedirectLine : fetch::kRefusedLine,
                         oneLine ? location : "");
        }
        result = fetch::kOk;
        break;
    }
    case CURLE_PEER_FAILED_VERIFICATION:
        result = fetch::kRefusedCertificate;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        result = fetch::kTimedOut;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        result = fetch::kNoConnection;
        break;
    default:
        // An error status, a broken transfer, more bytes than the limit, a closed output.
        result = fetch::kWrongSize;
        break;
    }
    curl_easy_cleanup(easy);
    curl_global_cleanup();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    long long limit = 0;
    long long wholeMs = 0;
    long long stallSeconds = 0;
    if (argc != 6 || !ReadNumber(argv[3], 0, limit) || !ReadNumber(argv[4], 1, wholeMs) ||
        !ReadNumber(argv[5], 1, stallSeconds)) {
        std::fprintf(stderr, "usage: %s URL ORIGIN LIMIT WHOLE_MS STALL_SECONDS\n", argc > 0 ? argv[0] : "fetch");
        return fetch::kNoConnection;
    }
    return Fetch(argv[1], argv[2], static_cast<uint64_t>(limit), static_cast<long>(wholeMs),
                 static_cast<long>(stallSeconds));
}
