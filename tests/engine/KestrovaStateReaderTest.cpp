/*
 * Tests two static checks that KestrovaStateReader applies to saved state: isValidUtf8 over a byte
 * range and isSafeToParse over text. Each test runs a table of named cases and prints the case
 * name on failure. The UTF-8 cases cover well-formed sequences of one to four bytes and the ways a
 * sequence can be malformed. The parse cases mark which XML constructs and which nesting depths
 * are refused before the framework parser sees them.
 */
#include "engine/KestrovaStateReader.h"

#include <gtest/gtest.h>

TEST (KestrovaStateReader, AcceptsOnlyWellFormedUtf8)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool valid;
    };

    // The "lead byte then ASCII" literal is split because a hex escape takes every following hex
    // digit, and 'a' and 'b' are hex digits. Without the split the escape would swallow them.
    // Valid cases run up to the four-byte highest code point; invalid ones include a bare
    // continuation byte, cut-short sequences, overlong forms, a surrogate and values beyond
    // U+10FFFF.
    const Case cases[] = {
        { "ASCII", "<A b=\"c\"/>", true },
        { "two bytes", "caf\xc3\xa9", true },
        { "three bytes", "\xe2\x82\xac", true },
        { "four bytes", "\xf0\x9f\x8e\xb5", true },
        { "highest code point", "\xf4\x8f\xbf\xbf", true },
        { "lone continuation byte", "a\x80", false },
        { "truncated at the end", "a\xe2\x82", false },
        { "lead byte then ASCII", "\xf1"
                                  "ab",
            false },
        { "overlong two bytes", "\xc0\xaf", false },
        { "overlong three bytes", "\xe0\x80\xaf", false },
        { "overlong four bytes", "\xf0\x80\x80\xaf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "byte 0xff", "\xff", false },
    };

    // data() and size() pass the exact bytes of each std::string, so the check sees every byte.
    for (const auto& c : cases)
        EXPECT_EQ (KestrovaStateReader::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << c.name;
}

TEST (KestrovaStateReader, RefusesTextTheFrameworkParserCannotSurvive)
{
    // nested (n) gives n unclosed <a> tags, so depth alone separates the two nesting cases: 500 is
    // accepted and 100000 is refused.
    const auto nested = [] (int depth)
    { return juce::String::repeatedString ("<a>", depth); };

    struct Case
    {
        const char* name;
        juce::String text;
        bool safe;
    };

    // An XML declaration is accepted only at the start, optionally after whitespace. Any other <?
    // instruction, a DOCTYPE, a comment, CDATA, an unquoted value or a name beginning with '-' or
    // a digit is refused. Markup characters inside a quoted value are accepted.
    const Case cases[] = {
        { "declaration and escaped text", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A b=\"&lt;?\"/>", true },
        { "indented declaration", "  <?xml version=\"1.0\"?><A/>", true },
        { "no declaration", "<A/>", true },
        { "instruction after the declaration", "<?xml version=\"1.0\"?><A><?x?>a</A>", false },
        { "instruction inside an element", "<A><?x?>a</A>", false },
        { "instruction before the root", "<?x?><A/>", false },
        { "unterminated declaration", "<?xml version=\"1.0\"<A/>", false },
        { "document type declaration", "<!DOCTYPE A [ <!ENTITY e \"x\" > ]><A b=\"&e;\"/>", false },
        { "document type after the declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE A><A/>", false },
        { "deep but bounded nesting", nested (500), true },
        { "names of every kind the element takes", "<a:b c.d-e=\"1\" f_g = '2'>text<h/></a:b>", true },
        { "markup inside a value", "<A b=\"<5c d='e'>\"/>", true },
        { "tag name the element refuses", "<A><-b/></A>", false },
        { "attribute name the element refuses", "<A 5b=\"c\"/>", false },
        { "unquoted value", "<A b=c/>", false },
        { "comment", "<A><!-- x --></A>", false },
        { "character data", "<A><![CDATA[x]]></A>", false },
        { "nesting that would exhaust the stack", nested (100000), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (KestrovaStateReader::isSafeToParse (c.text), c.safe) << c.name;
}
