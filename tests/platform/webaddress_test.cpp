#include <gtest/gtest.h>

#include "platform/webaddress.h"

namespace {

// The one rule for every address the program opens (the browser launcher applies it too: see the
// application's tests).
TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpened)
{
    struct Case {
        const char *address;
        bool allowed;
    };
    const Case cases[] = {
        {"http://club.example/show.php?page=faq", true},
        {"https://club.example/", true},
        {"https://example.org", true},
        {"HTTPS://Club.Example/x", true},
        {"http://user@club.example:8080/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://club.example/", false},
        {"kestro://open", false},
        {"http:///nohost", false},
        {"http://", false},
        {"http:relative", false},
        {"//club.example/", false},
        {"/show.php?page=faq", false},
        {"club.example", false},
        {"", false},
        {"http://club.example/a b", false},
        {"http://exa mple.org", false},
        {"http://club.example/\x01", false},
        {"http://example.org/\nfile:///x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsOpenableWebAddress(wxString::FromUTF8(c.address)), c.allowed) << c.address;
}

} // namespace
