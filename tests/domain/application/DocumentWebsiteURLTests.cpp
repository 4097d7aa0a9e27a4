#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TessaryDomain/application/DocumentWebsiteURL.h"

namespace tessary {
namespace {

std::optional<std::string> validated(std::optional<std::string_view> text) {
  const auto url = DocumentWebsiteURL::validated(text);
  if (!url) return std::nullopt;
  return url->text();
}

TEST(DocumentWebsiteURL, AcceptsAddressesAsTheyAreWritten) {
  for (const std::string_view text : {
           "https://example.test/a?b=c#d",
           "http://example.test/a?b=c#d",
           "https://example.test",
           "https://example.test/",
           "HTTPS://EXAMPLE.test/A",
           "hTTp://example.test",
           "https://www.example.test:8443/",
           "https://example.test:1",
           "https://example.test:65535",
           "https://localhost:3000/x",
           "https://example.test./",
           "https://127.0.0.1:8080/",
           "https://[::1]/",
           "https://[2001:db8::7]:443/a",
           "https://xn--bcher-kva.example/",
           "https://example.test/%ED%95%9C?q=%20+",
           "https://example.test/a/../b//c/",
           "https://example.test/@user",
           "https://example.test/?u=https://other.test/",
           "https://example.test?a@b",
           "https://example.test#@evil.test",
           "https://example.test/:~:text=a",
           "https://a_b.example.test/",
           "https://r3---sn-abc.example.test/",
           // Names of hosts that look like numbers, and numbers in odd forms, are hosts to this rule; where they lead
           // is said by their text, which stays as it is.
           "https://2130706433/",
           "https://0x7f.1/",
           "https://0177.0.0.1/",
           "https://1.2.3.4.5/",
           "https://999.999.999.999/",
           // What a host in ASCII looks like in Unicode is not asked.
           "https://xn--80ak6aa92e.com/",
       }) {
    EXPECT_EQ(validated(text), text);
  }
}

/// The name that is looked up has lost the characters without width; what is written has them still.
TEST(DocumentWebsiteURL, RefusesAHostWithEscapedSpacesAndControls) {
  for (const std::string_view escapes : {
           "%00",
           "%09",
           "%20",
           "%7F",
           "%C2%85",
           "%C2%A0",
           "%C2%AD",
           "%E1%A0%8E",
           "%E2%80%8B",
           "%E2%80%8C",
           "%E2%80%8D",
           "%e2%80%8e",
           "%E2%80%A8",
           "%E2%80%AE",
           "%E2%81%A0",
           "%E3%80%80",
           "%EF%BB%BF",
           "%F3%A0%81%81",
       }) {
    for (const std::string_view name : {"example", "bücher", "b%C3%BCcher"}) {
      const std::string start = "https://" + std::string(name);
      const std::string one(escapes);
      for (const std::string& text : {start + one + ".test/", start + one + "x.test:443", start + ".test" + one + "?q"})
        EXPECT_EQ(validated(text), std::nullopt) << text;
    }
  }
  // Behind the host they are what an address needs to say.
  EXPECT_TRUE(validated("https://example.test/%E2%80%8B?%C2%AD#%20"));
}

struct Row {
  std::string_view text;
  std::string_view written;
};

TEST(DocumentWebsiteURL, AnswersWithTheFormThatIsLookedUp) {
  for (const auto& [text, written] : {
           Row{"https://bücher.example/straße?q=grün#ß",
               "https://xn--bcher-kva.example/stra%C3%9Fe?q=gr%C3%BCn#%C3%9F"},
           Row{"https://한국/문서", "https://xn--3e0b707e/%EB%AC%B8%EC%84%9C"},
           Row{"https://日本語。test/", "https://xn--wgv71a119e.test/"},
           // Homographs of "apple" and "paypal" in Cyrillic letters show what they are.
           Row{"https://аррӏе.com/", "https://xn--80ak6aa92e.com/"},
           Row{"https://pаypal.com/", "https://xn--pypal-4ve.com/"},
           Row{"https://example．test/", "https://example.test/"},
           Row{"https://ｅxample.test/", "https://example.test/"},
           Row{"https://１２７.０.０.１/", "https://127.0.0.1/"},
           Row{"https://%65xample.test/", "https://example.test/"},
           // What a host may not hold plainly keeps its escape.
           Row{"https://a%3a80%2C%5bb.test/%5b", "https://a%3A80,%5Bb.test/%5b"},
           Row{"https://b%C3%BCcher.example./", "https://xn--bcher-kva.example./"},
           Row{"https://example.test:/", "https://example.test/"},
           Row{"https://example.test:0443/", "https://example.test:443/"},
           Row{"https://example.test/?filter[a]=b|c", "https://example.test/?filter%5Ba%5D=b%7Cc"},
       }) {
    EXPECT_EQ(validated(text), written) << text;
    EXPECT_EQ(validated(written), written);
  }
}

TEST(DocumentWebsiteURL, NothingIsNoAddress) {
  EXPECT_EQ(validated(std::nullopt), std::nullopt);
  EXPECT_EQ(validated(""), std::nullopt);
}

TEST(DocumentWebsiteURL, TakesTextsAndOptionalTexts) {
  EXPECT_TRUE(DocumentWebsiteURL::validated("https://h"));
  EXPECT_TRUE(DocumentWebsiteURL::validated(std::string("https://h")));
  EXPECT_TRUE(DocumentWebsiteURL::validated(std::optional<std::string>("https://h")));
  EXPECT_FALSE(DocumentWebsiteURL::validated(std::optional<std::string>()));
}

TEST(DocumentWebsiteURL, HoldsAtMost2048Bytes) {
  static_assert(DocumentWebsiteURL::maximumBytes == 2'048);
  const std::string start = "https://example.test/";
  for (const std::size_t length : {2'047U, 2'048U}) {
    const std::string text = start + std::string(length - start.size(), 'a');
    EXPECT_EQ(validated(text), text) << length;
  }
  EXPECT_EQ(validated(start + std::string(2'049 - start.size(), 'a')), std::nullopt);
  // Bytes and not characters, as they are written and not as they are encoded.
  std::string korean = start;
  while (korean.size() + 3 <= 2'048)
    korean += "한";
  korean.append(2'048 - korean.size(), 'a');
  EXPECT_TRUE(validated(korean));
  EXPECT_EQ(validated(korean + "a"), std::nullopt);
}

TEST(DocumentWebsiteURL, RefusesSpacesControlsAndBackslashesAnywhere) {
  for (const std::string_view character : {
           "\\",     " ",      "\t",     "\n",     "\v",         "\f",     "\r",     "\x01",
           "\x08",   "\x0E",   "\x1F",   "\x7F",   "\u0085",     "\u009F",                      // controls behind ASCII
           "\u00A0", "\u1680", "\u2000", "\u2009", "\u200A",     "\u202F", "\u205F", "\u3000",  // blanks
           "\u2028", "\u2029",  // line and paragraph separators
           "\u00AD", "\u061C", "\u180E", "\u200B", "\u200C",     "\u200D", "\u2060", "\uFEFF",  // no width
           "\u200E", "\u200F", "\u202A", "\u202B", "\u202C",     "\u202D", "\u202E",            // direction of writing
           "\u2066", "\u2067", "\u2068", "\u2069", "\U000E0041",
       }) {
    const std::string one(character);
    for (const std::string& text :
         {one + "https://example.test/", "https://" + one + "example.test/", "https://exam" + one + "ple.test/",
          "https://example.test" + one + "/", "https://example.test/a" + one + "b",
          "https://example.test/?a" + one + "b", "https://example.test/#a" + one + "b", "https://example.test/" + one,
          "htt" + one + "ps://example.test/"}) {
      EXPECT_EQ(validated(text), std::nullopt) << testing::PrintToString(text);
    }
  }
  EXPECT_EQ(validated(std::string_view("https://example.test/\0", 22)), std::nullopt);
  EXPECT_EQ(validated(std::string_view("https://example.test\0.evil.test/", 32)), std::nullopt);
}

TEST(DocumentWebsiteURL, RefusesEverySchemeButHTTPAndHTTPS) {
  for (const std::string_view text : {
           "ftp://example.test/",
           "file:///etc/passwd",
           "javascript:alert(1)",
           "javascript://example.test/%0Aalert(1)",
           "data:text/html,x",
           "mailto:a@example.test",
           "ws://example.test/",
           "view-source:https://example.test/",
           "httpss://example.test/",
           "http-://example.test/",
           "x-https://example.test/",
           "example.test",
           "www.example.test/a",
           "//example.test/",
           "/a",
           "://example.test",
           "https",
           "ht%74ps://example.test/",
           "ｈttps://example.test/",
           "httpſ://example.test/",
       }) {
    EXPECT_EQ(validated(text), std::nullopt) << text;
  }
}

TEST(DocumentWebsiteURL, RefusesAnAddressWithoutHost) {
  for (const std::string_view text :
       {"https:", "https:/", "https://", "https:///", "https:///example.test/", "https:example.test",
        "https:/example.test/", "https://:443/", "https://?q", "https://#f", "https://@/", "https://\u00AD/"}) {
    EXPECT_EQ(validated(text), std::nullopt) << text;
  }
}

TEST(DocumentWebsiteURL, RefusesAHostThatHidesAnotherOne) {
  for (const std::string_view text : {
           "https://example.test%2F.evil.test/",
           "https://example.test%2f@evil.test/",
           "https://example.test%5C.evil.test/",
           "https://example.test%3F.evil.test/",
           "https://example.test%23.evil.test/",
           "https://example.test%40evil.test/",
           "https://example.test%252F.evil.test/",
           "https://example.test%25/",
           "https://exa%00mple.test/",
           "https://exa%0Ample.test/",
           "https://exa%20mple.test/",
           "https://exa%7Fmple.test/",
           "https://%00/",
           "https://exa%E2%80%AEmple.test/",
           "https://exa%C2%A0mple.test/",
           "https://example.test／.evil.test/",
           "https://example.test＼.evil.test/",
           "https://example.test？.evil.test/",
           "https://example.test＃.evil.test/",
           "https://example.test＠evil.test/",
           "https://example.test％2F.evil.test/",
           "https://example.test℀.evil.test/",
           "https://example.test⁄evil.test\xFF/",
           "https://[fe80::1%25en0]/",
           "https://[fe80::1%en0]/",
           "https://[::1/",
           "https://::1/",
           "https://[::1]evil.test/",
           "https://a<b>/",
           "https://exa|mple.test/",
           "https://\xC3\xBC..test/",
       }) {
    EXPECT_EQ(validated(text), std::nullopt) << text;
  }
}

TEST(DocumentWebsiteURL, RefusesUsersAndPasswords) {
  for (const std::string_view text : {
           "https://user@example.test",
           "https://user:password@example.test/",
           "https://@example.test/",
           "https://:@example.test/",
           "https://:password@example.test/",
           "https://example.test@evil.test/",
           "https://example.test:443@evil.test/",
           "https://example.test%2F@evil.test/",
           "https://a@b@example.test/",
           "https://üser@example.test/",
           "https://user%40example.test@evil.test/",
       }) {
    EXPECT_EQ(validated(text), std::nullopt) << text;
  }
}

TEST(DocumentWebsiteURL, TakesPorts1To65535) {
  EXPECT_EQ(validated("https://example.test:0"), std::nullopt);
  EXPECT_EQ(validated("https://example.test:00"), std::nullopt);
  EXPECT_EQ(validated("https://example.test:1"), "https://example.test:1");
  EXPECT_EQ(validated("https://example.test:2"), "https://example.test:2");
  EXPECT_EQ(validated("https://example.test:65534"), "https://example.test:65534");
  EXPECT_EQ(validated("https://example.test:65535"), "https://example.test:65535");
  for (const std::string_view text : {
           "https://example.test:65536",
           "https://example.test:65537",
           "https://example.test:131072",
           "https://example.test:4294967297",
           "https://example.test:18446744073709551617",
           "https://example.test:-1",
           "https://example.test:+80",
           "https://example.test:80a",
           "https://example.test:0x50",
           "https://example.test:８０",
           "https://example.test:80:80",
           "https://example.test:%38%30",
           "https://[::1]:0/",
       }) {
    EXPECT_EQ(validated(text), std::nullopt) << text;
  }
}

TEST(DocumentWebsiteURL, RefusesBrokenTextAndIncompleteEscapes) {
  for (const std::string_view text : {
           "https://example.test/\xFF",
           "https://example.test/\xC3",
           "https://example.test/\xC0\xAF",
           "https://example.test/\xED\xA0\x80",
           "https://\x80.test/",
           "https://example.test/\xF4\x90\x80\x80",
           "https://%FF.test/",
           "https://example.test/%",
           "https://example.test/%2",
           "https://example.test/%zz",
           "https://example.test/?%",
           "https://example.test/#%f",
       }) {
    EXPECT_EQ(validated(text), std::nullopt) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace tessary
