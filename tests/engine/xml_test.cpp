/*
 * Feeds literal strings to the XML parser, its UTF-8 scanner and its number readers, and compares
 * exact results. Accepted documents go through a helper that reports a failed parse and are then
 * walked as a tree of nodes, with kind, name, value and source line checked. Refused input must
 * give a precise line and message and leave no root. Most tests loop over a table whose label or
 * text is put into the failure trace, so a new case is usually one more row. The line numbers and
 * byte counts in those tables are worked out by hand from the literals, so editing a literal means
 * recounting them.
 */
#include "engine/xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine::xml {
namespace {

// A failed parse is reported with its line and message but does not stop the test, as the fatal
// ASSERT macros of GoogleTest work only in functions returning void. The caller then goes on with
// whatever the document holds.
Document parsed(std::string text) {
  Document document;
  EXPECT_TRUE(document.parse(std::move(text))) << document.error().line << ": " << document.error().message;
  return document;
}

// `depth` elements inside each other, one start tag per line, holding a reference.
std::string nested(int depth) {
  std::string text;
  // With one tag and one line break per level, the n-th start tag stands on line n, which is how
  // the depth cases know the line of the first element too deep.
  for (int i = 0; i < depth; ++i) text += "<a>\n";
  text += "&amp;";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

// Collects the direct children in document order, so that tests can check their number and index
// them. Descendants further down are not included.
std::vector<Node> childrenOf(Node node) {
  std::vector<Node> nodes;
  for (Node child : node.children()) nodes.push_back(child);
  return nodes;
}

TEST(XmlDocument, ExposesEveryKindOfNodeWithItsLine) {
  const Document document = parsed(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!DOCTYPE root [<!ENTITY x \"y\">]>\n"
      "<root a=\"1\" b='two'>\n"
      "  <row id=\"7\"/><!-- note -->\n"
      "  <?tool run?><![CDATA[raw]]>\n"
      "  words <blank> \t </blank>\n"
      "</root>\n");
  const Node root = document.root();
  EXPECT_EQ(root.name(), "root");
  EXPECT_EQ(root.line(), 3);
  EXPECT_EQ(root.attribute("b"), "two");
  // A missing attribute gives nullopt, which keeps it distinct from one that is present but empty.
  EXPECT_EQ(root.attribute("c"), std::nullopt);
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  for (Attribute attribute : root.attributes()) attributes.emplace_back(attribute.name(), attribute.value());
  EXPECT_EQ(attributes, (decltype(attributes){{"a", "1"}, {"b", "two"}}));

  const std::vector<Node> nodes = childrenOf(root);
  struct Expected {
    NodeKind kind;
    std::string_view name, value;
    int line;
    bool blank;
  };
  const Expected expected[] = {
      {NodeKind::Element, "row", "", 4, false},
      {NodeKind::Comment, "", " note ", 4, false},
      {NodeKind::ProcessingInstruction, "tool", "run", 5, false},
      {NodeKind::CData, "", "raw", 5, false},
      {NodeKind::Text, "", "\n  words ", 6, false},  // white space between nodes is no node of its own
      {NodeKind::Element, "blank", "", 6, false},
  };
  // Fatal on purpose: the loop indexes both arrays together and the checks below it reach
  // nodes[5], so a wrong count must end the test here.
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(nodes[i].kind(), expected[i].kind);
    EXPECT_EQ(nodes[i].name(), expected[i].name);
    EXPECT_EQ(nodes[i].value(), expected[i].value);
    EXPECT_EQ(nodes[i].line(), expected[i].line);
    EXPECT_EQ(nodes[i].isBlankText(), expected[i].blank);
  }
  EXPECT_EQ(nodes[0].attribute("id"), "7");
  EXPECT_FALSE(nodes[0].firstChild());
  // White space that is the whole content of an element is kept as a text node, unlike white space
  // between nodes. The caller recognises it with isBlankText.
  const Node blank = nodes[5].firstChild();
  EXPECT_TRUE(blank.isBlankText());
  EXPECT_EQ(blank.value(), " \t ");
  EXPECT_FALSE(blank.next());
}

TEST(XmlDocument, InnerTextJoinsTextAndCDataOfAllDescendants) {
  const Document document = parsed(
      "<root><a> 1 <!-- no -->2<![CDATA[<3>]]><b>4<?pi no?><c>5</c></b>6</a><single>  x  </single><empty/>"
      "</root>");
  std::string scratch;
  const std::vector<Node> nodes = childrenOf(document.root());
  // The pieces are " 1 ", "2", "<3>", "4", "5" and "6", joined without separators. The comment and
  // the processing instruction add nothing, and white space inside text is not trimmed.
  EXPECT_EQ(nodes[0].innerText(scratch), " 1 2<3>456");
  EXPECT_EQ(nodes[1].innerText(scratch), "  x  ");
  // The scratch string has been used by the calls before, and an element without text must still
  // come out empty.
  EXPECT_EQ(nodes[2].innerText(scratch), "");
}

TEST(XmlDocument, DecodesReferencesInTextAndAttributes) {
  const Document document =
      parsed("<root v=\"&lt;&amp;&#65;&#x42;\">&quot;&apos;&gt;&#x4E2D;&#20013;&amp;amp;</root>");
  std::string scratch;
  EXPECT_EQ(document.root().attribute("v"), "<&AB");
  // U+4E2D is 20013 in decimal, so both references give the same three UTF-8 bytes. Decoding is a
  // single pass: &amp;amp; becomes &amp; and is not decoded again to a lone ampersand.
  EXPECT_EQ(document.root().innerText(scratch), "\"'>\xE4\xB8\xAD\xE4\xB8\xAD&amp;");
}

TEST(XmlDocument, CarriageReturnsEndLines) {
  const Document document = parsed("<root>\r\n<a>x\r\ny</a>\r\n<b/></root>");
  const std::vector<Node> nodes = childrenOf(document.root());
  std::string scratch;
  EXPECT_EQ(nodes[0].innerText(scratch), "x\ny");
  EXPECT_EQ(nodes[1].line(), 4);
}

TEST(XmlDocument, RefusesWhatIsNotWellFormed) {
  struct Case {
    const char* label;
    std::string text;
    int line;
    std::string_view message;
  };
  const Case cases[] = {
      {"repeated attribute", "<root>\n<row id=\"1\" x=\"a\" id=\"2\"/></root>", 2,
       "attribute \"id\" is repeated"},
      {"second top-level element", "<root/>\n<root/>", 2, "a second top-level element <root>"},
      {"text after the root", "<root/>\n\n  junk", 3, "text after the document element"},
      {"text before the root", "junk<root/>", 1, "text before the document element"},
      {"CDATA outside the root", "<root/><![CDATA[x]]>", 1, "a CDATA section outside the document element"},
      {"undeclared entity", "<root>\n<a>x\n&foo;</a></root>", 3, "undeclared entity &foo;"},
      {"entity of the DOCTYPE", "<!DOCTYPE root [<!ENTITY foo \"bar\">]><root>&foo;</root>", 1,
       "undeclared entity &foo;"},
      {"entity in an attribute", "<root>\n<a b=\"&nbsp;\"/></root>", 2, "undeclared entity &nbsp;"},
      {"bare ampersand", "<root>fish & chips; peas</root>", 1, "'&' that starts no reference"},
      {"empty reference", "<root>&;</root>", 1, "'&' that starts no reference"},
      {"reference to NUL", "<root>&#0;</root>", 1, "a character reference &#0; to no allowed character"},
      {"reference to a surrogate", "<root>&#xD800;</root>", 1,
       "a character reference &#xD800; to no allowed character"},
      {"reference beyond Unicode", "<root>&#x110000;</root>", 1,
       "a character reference &#x110000; to no allowed character"},
      {"malformed reference", "<root>&#12a;</root>", 1,
       "a character reference &#12a; to no allowed character"},
      {"stray byte", "<root>\n\xFF</root>", 2, "invalid UTF-8 or a character XML does not allow"},
      {"overlong encoding", "<root>\xC0\xAF</root>", 1, "invalid UTF-8 or a character XML does not allow"},
      {"encoded surrogate", "<root>\xED\xA0\x80</root>", 1,
       "invalid UTF-8 or a character XML does not allow"},
      {"truncated sequence", "<root/>\xE4\xB8", 1, "invalid UTF-8 or a character XML does not allow"},
      {"control character", "<root>\x01</root>", 1, "invalid UTF-8 or a character XML does not allow"},
      {"NUL byte", std::string("<root>\0</root>", 14), 1, "invalid UTF-8 or a character XML does not allow"},
      {"UTF-16 byte order mark", "\xFF\xFE<root/>", 1, "invalid UTF-8 or a character XML does not allow"},
      {"unclosed element", "<root>\n<a>\n</root>", 3, "Start-end tags mismatch"},
      {"no element", "<!-- only -->\n", 1, "no document element"},
      {"nothing at all", "", 1, "no document element"},
      {"late declaration", "<!-- c --><?xml version=\"1.0\"?><root/>", 1,
       "an XML declaration that is not at the very start"},
      {"DOCTYPE after the root", "<root/>\n<!DOCTYPE root>", 2,
       "a DOCTYPE that does not come before the document element"},
      {"double hyphen in a comment", "<root>\n<!-- a -- b --></root>", 2, "\"--\" inside a comment"},
      {"comment ending in a hyphen", "<root><!-- a ---></root>", 1, "\"--\" inside a comment"},
      {"'<' in an attribute", "<root a=\"<\"/>", 1, "'<' in the value of attribute \"a\""},
      {"one level too deep", nested(kMaxDepth + 1), kMaxDepth + 1, "elements nested more than 256 deep"},
      {"100,000 levels", nested(100000), kMaxDepth + 1, "elements nested more than 256 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Document document;
    EXPECT_FALSE(document.parse(c.text));
    EXPECT_EQ(document.error().line, c.line);
    EXPECT_EQ(document.error().message, c.message);
    // A refused document offers no partial tree, even when the fault comes after elements that
    // were well formed.
    EXPECT_FALSE(document.root());
  }
}

TEST(XmlCharacters, WideCharactersRunUpToAsciiOrAFault) {
  struct Case {
    const char* label;
    std::string_view text;
    std::size_t length;
  };
  // The length is in bytes, not characters: 2 + 3 + 4 = 9 for the mixed run. Only whole, allowed
  // characters count, so a sequence cut short after a two-byte character gives 2, and a fault or
  // ASCII at the very start gives 0.
  const Case cases[] = {
      {"ASCII first", "a\xC3\xA9", 0},
      {"nothing", "", 0},
      {"two, three and four bytes, up to ASCII", "\xC3\xA9\xE9\x93\x83\xF0\x9F\x94\x94<", 9},
      {"a run of CJK to the very end", "\xE9\x93\x83\xE5\xA3\xB0\xE9\x93\x83", 9},
      {"CJK up to a stray byte", "\xE9\x93\x83\xE5\xA3\xB0\xFF", 6},
      {"CJK up to an encoded surrogate", "\xE9\x93\x83\xED\xA0\x80\xE9\x93\x83", 3},
      {"U+FFFE, which XML forbids", "\xEF\xBF\xBE", 0},
      {"U+FFFD, which it allows", "\xEF\xBF\xBD", 3},
      {"an overlong encoding", "\xC0\xAF", 0},
      {"an overlong three-byte encoding", "\xE0\x80\xAF\x61", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"a continuation byte first", "\x80", 0},
      {"a sequence cut short", "\xC3\xA9\xE9\x93", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(wideCharacters(c.text), c.length);
  }
}

TEST(XmlCharacters, LongCjkRunsAreCheckedCharacterByCharacter) {
  const std::string bells =
      "\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83\xE9\x93\x83";  // 6 x U+94C3
  struct Case {
    const char* label;
    std::string middle;  // between two runs of bells
    std::size_t length;
  };
  // Each run of bells is 6 x 3 = 18 bytes. A valid middle is passed over, giving 36 plus its own
  // length, while a faulty one stops the count at 18. The characters led by E0, ED and EF are
  // allowed ones whose lead bytes also begin forbidden sequences, so the lead byte alone cannot
  // decide.
  const Case cases[] = {
      {"nothing", "", 36},
      {"U+0905, led by E0", "\xE0\xA4\x85", 39},
      {"U+D7FB, led by ED", "\xED\x9F\xBB", 39},
      {"U+FFFD, led by EF", "\xEF\xBF\xBD", 39},
      {"two- and four-byte characters", "\xC3\xA9\xF0\x9F\x94\x94", 42},
      {"an overlong form led by E0", "\xE0\x80\xAF", 18},
      {"an encoded surrogate", "\xED\xA0\x80", 18},
      {"U+FFFE", "\xEF\xBF\xBE", 18},
      {"a lead byte without its continuation", "\xE9\x93", 18},
      {"a continuation byte too many", "\x83", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(wideCharacters(bells + c.middle + bells + "<"), c.length);
  }
  // Every offset of a fault within sixteen bytes.
  for (std::size_t at = 0; at < bells.size(); at += 3) {
    std::string text = bells + bells;
    // Overwrites the second byte of one character. Its lead byte is then left without a
    // continuation, so the count must end before the lead, at `at`, and not at `at + 1`.
    text[at + 1] = 'x';
    EXPECT_EQ(wideCharacters(text), at) << at;
  }
}

TEST(XmlDocument, ParsingAgainReplacesTheContent) {
  Document document;
  ASSERT_TRUE(document.parse("<one/>"));
  // A failure in between must not spoil the object: the next parse has to succeed and clear the
  // stored error as well.
  EXPECT_FALSE(document.parse("<two>"));
  ASSERT_TRUE(document.parse("<three/>"));
  EXPECT_EQ(document.root().name(), "three");
  EXPECT_TRUE(document.error().message.empty());
}

TEST(XmlDocument, NestingUpToTheLimitReads) {
  const Document document = parsed(nested(kMaxDepth));
  std::string scratch;
  // Only the innermost element has text, the break after its start tag and the decoded reference.
  // The breaks between the outer start tags are dropped as white space between nodes.
  EXPECT_EQ(document.root().innerText(scratch), "\n&");
}

TEST(XmlNumbers, Int32) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;
    NumberError error;
  };
  // The magnitude 2147483648 fits only with a minus sign, and the longest number would overflow 64
  // bits too, yet must be told apart from text that is no number. The no-break space literal is
  // split in two because a hex escape takes in every hex digit after it, so the 1 would become
  // part of the escape.
  const Case cases[] = {
      {"42", 42, {}},
      {" \t42\r\n ", 42, {}},
      {"+7", 7, {}},
      {"-0", 0, {}},
      {"0009", 9, {}},
      {"999999999", 999999999, {}},
      {"1000000000", 1000000000, {}},
      {"2147483647", 2147483647, {}},
      {"-2147483648", std::numeric_limits<std::int32_t>::min(), {}},
      {"2147483648", {}, NumberError::DoesNotFit},
      {"-2147483649", {}, NumberError::DoesNotFit},
      {"99999999999999999999999", {}, NumberError::DoesNotFit},
      {"", {}, NumberError::Empty},
      {" \n ", {}, NumberError::Empty},
      {"4.0", {}, NumberError::NotANumber},
      {"1e3", {}, NumberError::NotANumber},
      {"0x10", {}, NumberError::NotANumber},
      {"+-1", {}, NumberError::NotANumber},
      {"-", {}, NumberError::NotANumber},
      {"4 2", {}, NumberError::NotANumber},
      {"\xC2\xA0"
       "1",
       {},
       NumberError::NotANumber},                      // a no-break space is not white space here
      {"\xEF\xBC\x91", {}, NumberError::NotANumber},  // a full-width digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from an error other than the expected one, so a parser that fails without setting it
    // is caught. On success the error is not checked, which is why those rows leave it at {}.
    NumberError error = c.error == NumberError::Empty ? NumberError::NotANumber : NumberError::Empty;
    EXPECT_EQ(parseInt32(c.text, &error), c.value);
    if (!c.value) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(XmlNumbers, Float) {
  struct Case {
    std::string_view text;
    std::optional<float> value;
    NumberError error;
  };
  // Too large is an error but too small is not: 1e-40 stays as a subnormal and 1e-50 becomes zero.
  // A zero mantissa gives zero whatever its exponent, while 1 with a huge exponent does not fit.
  // The names for infinity and NaN and the hexadecimal form, which C's strtof accepts, are refused
  // here.
  const Case cases[] = {
      {"7.5", 7.5f, {}},
      {"-2", -2.0f, {}},
      {" +0.25 ", 0.25f, {}},
      {".5", 0.5f, {}},
      {"5.", 5.0f, {}},
      {"1e3", 1000.0f, {}},
      {"2.5E-1", 0.25f, {}},
      {"1e+2", 100.0f, {}},
      {"0.1", 0.1f, {}},
      {"3.4028234e38", std::numeric_limits<float>::max(), {}},
      {"1e-40", 1e-40f, {}},
      {"1e-50", 0.0f, {}},
      {"0e999999999999", 0.0f, {}},
      {"3.5e38", {}, NumberError::DoesNotFit},
      {"-1e39", {}, NumberError::DoesNotFit},
      {"1e99999999999999", {}, NumberError::DoesNotFit},
      {"", {}, NumberError::Empty},
      {"\t", {}, NumberError::Empty},
      {"1,5", {}, NumberError::NotANumber},
      {"inf", {}, NumberError::NotANumber},
      {"-infinity", {}, NumberError::NotANumber},
      {"nan", {}, NumberError::NotANumber},
      {"0x1p3", {}, NumberError::NotANumber},
      {".", {}, NumberError::NotANumber},
      {"1e", {}, NumberError::NotANumber},
      {"e5", {}, NumberError::NotANumber},
      {"+-1", {}, NumberError::NotANumber},
      {"1.2.3", {}, NumberError::NotANumber},
      {"1 e5", {}, NumberError::NotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NumberError error = c.error == NumberError::Empty ? NumberError::NotANumber : NumberError::Empty;
    EXPECT_EQ(parseFloat(c.text, &error), c.value);
    if (!c.value) {
      EXPECT_EQ(error, c.error);
    }
  }
  // Underflow keeps the sign. This needs signbit, as -0.0f and 0.0f compare equal and the table
  // above could not tell them apart.
  EXPECT_TRUE(std::signbit(*parseFloat("-1e-60")));
  EXPECT_EQ(describe(NumberError::Empty), "empty");
  EXPECT_EQ(describe(NumberError::NotANumber), "not a number");
  EXPECT_EQ(describe(NumberError::DoesNotFit), "does not fit in 32 bits");
}

}  // namespace
}  // namespace engine::xml
