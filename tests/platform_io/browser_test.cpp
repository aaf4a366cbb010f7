/*
 * Checks which addresses count as openable and how a failed opener is reported. The table feeds
 * each address to the static check and to OpenURL on a recording backend, so both must give the
 * same answer.
 */
#include "platform/io/browser.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

TEST(Browser, OpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  // The last row passes the length 21 because 20 characters come before the NUL; without a length
  // the string would end there and be a valid address.
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Terms?lang=es#top", true},
      {"hTTp://example.com:8080/a%20b", true},
      {"https://例え.jp/規約", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"https:/example.com", false},
      {"https://", false},
      {"http:///path", false},
      {"", false},
      {"--help", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm -rf ~", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7F", false},
      {std::string("https://example.com/\0x", 21), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Browser::IsAcceptedURL(c.url), c.accepted);
    // A new recorder for each row, so a refused address must leave its list empty.
    RecordingBrowser browser;
    EXPECT_EQ(browser.OpenURL(c.url), c.accepted);
    EXPECT_EQ(browser.opened.size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
      EXPECT_EQ(browser.opened[0], c.url);
    }
  }
}

TEST(Browser, ReportsABackendThatCannotOpen) {
  RecordingBrowser failing;
  failing.succeed = false;
  EXPECT_FALSE(failing.OpenURL("https://example.com"));
  SystemBrowser missing("/nonexistent/gw-no-such-opener");
  EXPECT_FALSE(missing.OpenURL("https://example.com"));
  // A program that exists is started with the address as its one argument.
  SystemBrowser present("true");
  EXPECT_TRUE(present.OpenURL("https://example.com"));
  // The same program has just succeeded, so false here comes from the address check.
  EXPECT_FALSE(present.OpenURL("file:///etc/passwd"));
}

}  // namespace
}  // namespace gw
