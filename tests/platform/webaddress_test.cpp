#include <gtest/gtest.h>

#include "protocol/webaddress.h"

TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpened)
{
    struct Case { const char *address; bool allowed; };
    const Case cases[] = {
        {"http://club.example/show.php?page=faq", true},
        {"https://club.example/", true},
        {"HTTPS://Club.Example/x", true},
        {"http://user@club.example:8080/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://club.example/", false},
        {"kestro://open", false},
        {"http:///nohost", false},
        {"http:relative", false},
        {"//club.example/", false},
        {"club.example", false},
        {"", false},
        {"http://club.example/a b", false},
        {"http://club.example/\x01", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsWebAddress(wxString::FromUTF8(c.address)), c.allowed) << c.address;
}
