/*
 * Feeds tables of addresses to the two free functions declared in platform/webaddress.h and
 * compares each answer with its row. IsOpenableWebAddress decides whether an address may be
 * opened, and ResolveWebAddress turns a link into an absolute address. The functions stay separate
 * on purpose: resolving keeps a link's own scheme, so a resolved result still has to pass the open
 * rule.
 */
#include <gtest/gtest.h>

#include "platform/webaddress.h"

namespace {

// The one rule for every address the program opens (the browser launcher applies it too: see the
// application's tests).
TEST(WebAddress, OnlyHttpAndHttpsWithAHostAreOpened)
{
    struct Case {
        const char* address;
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
    // The address is streamed into the message, so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableWebAddress(wxString::FromUTF8(c.address)), c.allowed) << c.address;
}

// Links inside a page: relative references are taken against the page's own address.
TEST(WebAddress, LinksAreResolvedAgainstThePageTheyAreOn)
{
    struct Case {
        const char* page;
        const char* link;
        const char* resolved;
    };
    const Case cases[] = {
        {"http://club.example/club/?version=5.1", "news.html", "http://club.example/club/news.html"},
        {"http://club.example/club/index.html", "/news.html", "http://club.example/news.html"},
        {"http://club.example/club/a/b.html", "../c.html?x=1", "http://club.example/club/c.html?x=1"},
        {"https://club.example:8080/club/page.html", "?page=2", "https://club.example:8080/club/page.html?page=2"},
        {"https://club.example/club/page.html", "//other.example/x", "https://other.example/x"},
        {"http://club.example/club/", "https://example.org/rules", "https://example.org/rules"},
        // A scheme stays, whatever it is: the open rule refuses it afterwards.
        {"http://club.example/club/", "file:///etc/passwd", "file:///etc/passwd"},
        {"http://club.example/club/", "javascript:alert(1)", "javascript:alert(1)"},
    };
    // Page and link are both printed on failure, since several rows share a page.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveWebAddress(c.page, c.link), wxString::FromUTF8(c.resolved)) << c.page << " + " << c.link;
    EXPECT_FALSE(IsOpenableWebAddress(ResolveWebAddress("http://club.example/", "file:///etc/passwd")));
}

} // namespace
