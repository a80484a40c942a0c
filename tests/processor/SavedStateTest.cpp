#include "ProcessorTestHelpers.h"
#include "StateBlob.h"
#include "StateTextCheck.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testing_support::rawValue;
using testing_support::setPlainValue;
using state_blob::defaultElements;
using state_blob::document;
using state_blob::frame;
using state_blob::writeLength;

namespace
{
const char* const parameterIds[] = { "sync", "rateHz", "rateSync", "depth", "shape", "symmetry", "swing", "phase" };

std::vector<std::uint8_t> save (BrindlewaveProcessor& processor)
{
    juce::MemoryBlock block;
    block.append ("stale bytes that must go", 24);
    processor.getStateInformation (block);
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData());
    return { bytes, bytes + block.getSize() };
}

bool load (BrindlewaveProcessor& processor, const std::vector<std::uint8_t>& blob)
{
    return processor.loadState (blob.data(), static_cast<int> (blob.size()));
}

std::vector<float> allRawValues (BrindlewaveProcessor& processor)
{
    std::vector<float> values;
    for (const auto* id : parameterIds)
        values.push_back (rawValue (processor, id));
    return values;
}

} // namespace

TEST (SavedState, NewProcessorSavesTheExactDefaultBlob)
{
    BrindlewaveProcessor processor;
    const auto expected = frame (document ("Parameters", defaultElements));
    ASSERT_EQ (expected.size(), 356u);
    const auto saved = save (processor);
    EXPECT_EQ (saved, expected);
    EXPECT_EQ (saved[4], 0x5B);
    EXPECT_EQ (saved[5], 0x01);
}

TEST (SavedState, RoundTripRestoresEveryRawValueAndSavesTheSameBytes)
{
    BrindlewaveProcessor original;
    setPlainValue (original, "sync", 0.0f);
    setPlainValue (original, "rateHz", 7.37f);
    setPlainValue (original, "rateSync", 8.0f);
    setPlainValue (original, "depth", 0.33f);
    setPlainValue (original, "shape", 1.72f);
    setPlainValue (original, "symmetry", -0.41f);
    setPlainValue (original, "swing", 0.5f);
    setPlainValue (original, "phase", 0.01f);
    const auto blob = save (original);

    BrindlewaveProcessor restored;
    EXPECT_TRUE (load (restored, blob));
    EXPECT_EQ (allRawValues (restored), allRawValues (original));
    EXPECT_EQ (save (restored), blob);
}

TEST (SavedState, RejectedBlobsLeaveEveryParameterUnchanged)
{
    const auto valid = frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>"));

    auto withLength = [&] (std::uint32_t length)
    {
        auto blob = valid;
        writeLength (blob, length);
        return blob;
    };
    auto wrongMagic = valid;
    wrongMagic[0] = 0x57;

    struct Case
    {
        const char* description;
        std::vector<std::uint8_t> blob;
    };
    const Case cases[] = {
        { "empty", {} },
        { "eight bytes", std::vector<std::uint8_t> (valid.begin(), valid.begin() + 8) },
        { "wrong magic", wrongMagic },
        { "length zero", withLength (0) },
        { "length with top bit set", withLength (0x80000010u) },
        { "not XML", frame ("this is not xml at all") },
        { "unterminated XML", frame ("<?xml version=\"1.0\"?> <Parameters><PARAM id=\"depth\" value=\"0.1\"/>") },
        { "other root tag", frame (document ("State", "<PARAM id=\"depth\" value=\"0.1\"/>")) },
        { "text that is not UTF-8", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>\xff\xff\xff")) },
        { "truncated UTF-8 sequence", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"\xe2\x82\"/>")) },
        { "overlong UTF-8", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"\xc0\xaf\"/>")) },
        { "processing instruction inside an element", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/><?note?> text")) },
        { "number with an exponent the reader cannot hold", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"1e-0000012345678901\"/>")) },
        { "root tag with a suffix", frame (document ("Parametersx", "<PARAM id=\"depth\" value=\"0.1\"/>")) },
        { "exponent spelled with character references", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"1e&#49;2345678901\"/>")) },
        { "entity whose text holds an instruction before text",
          frame ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Parameters [<!ENTITY e \"<x><?pi?>t</x>\">]> "
                 "<Parameters><PARAM id=\"depth\" value=\"0.1\"/>&e;</Parameters>") },
        { "internal subset without a reference",
          frame ("<!DOCTYPE Parameters [<!ENTITY e \"x\">]><Parameters><PARAM id=\"depth\" value=\"0.1\"/></Parameters>") },
        { "entity in an attribute value",
          frame ("<!DOCTYPE Parameters [<!ENTITY v \"0.1\">]><Parameters><PARAM id=\"depth\" value=\"&v;\"/></Parameters>") },
        { "entity from an external document type",
          frame ("<!DOCTYPE Parameters SYSTEM \"params.dtd\"><Parameters><PARAM id=\"depth\" value=\"0.1\"/>&e;</Parameters>") },
        { "undeclared entity", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>&e;")) },
        { "ampersand without a reference", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"a & b;\"/>")) },
        { "character reference cut short at the end", frame ("<Parameters><PARAM id=\"depth\" value=\"0.1\" note=\"&#x") },
        { "character reference without its semicolon", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>&#65")) },
        { "character reference beyond Unicode", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"&#xFFFFFFFF;\"/>")) },
        { "character reference to a surrogate", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"&#55296;\"/>")) },
        { "character reference to zero", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/>&#0;")) },
        { "decimal reference with a letter", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"&#1a;\"/>")) },
        { "more digits than the reader takes", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" note=\"&#x000000041;\"/>")) },
        { "comment inside a tag hiding an instruction",
          frame ("<Parameters <!-- \" --> ><?x?> t<PARAM id=\"depth\" value=\"0.1\"/></Parameters>") },
        // The reader ends these tags early and reads on from there; each hides an instruction.
        { "value without quotes", frame (document ("Parameters", "<PARAM id=\"depth\" value=0.1 note=\"<?x?> t\"/>")) },
        { "stray character in a tag", frame (document ("Parameters", "<PARAM id=\"depth\" ! note=\"<?x?> t\"/>")) },
        { "attribute without a value", frame (document ("Parameters", "<PARAM id=\"depth\" value note=\"<?x?> t\"/>")) },
        { "space between the angle bracket and the name", frame (document ("Parameters", "< PARAM id=\"depth\" value=\"0.1\"/>")) },
        { "document type after the first element",
          frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/><!DOCTYPE x><?y?> t")) },
        { "declaration inside an element", frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/><!ELEMENT x>")) },
        { "binary attribute claiming more bytes than it holds",
          frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\"/><Extra base64:blob=\"400000000.AAAA\"/>")) },
        { "binary attribute with a negative size",
          frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.1\" base64:blob=\"-1.AAAA\"/>")) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        BrindlewaveProcessor processor;
        setPlainValue (processor, "swing", 0.25f);
        const auto before = allRawValues (processor);
        const auto savedBefore = save (processor);
        EXPECT_FALSE (load (processor, c.blob));
        EXPECT_EQ (allRawValues (processor), before);
        EXPECT_EQ (save (processor), savedBefore);
    }
}

TEST (SavedState, RootTagIsComparedWithoutLetterCaseAndKeptAsWritten)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("PARAMETERS", "<PARAM id=\"depth\" value=\"0.25\"/>"))));
    EXPECT_FLOAT_EQ (rawValue (processor, "depth"), 0.25f);

    const auto saved = save (processor);
    const auto text = state_blob::text (saved);
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>", 0), 0u) << text;
    EXPECT_NE (text.find ("</PARAMETERS>"), std::string::npos);
}

TEST (SavedState, ValuesAreClampedSnappedOrDefaulted)
{
    BrindlewaveProcessor processor;
    setPlainValue (processor, "depth", 0.1f);
    EXPECT_TRUE (load (processor, frame (document ("Parameters",
                                                   "<PARAM id=\"rateHz\" value=\"25\"/>"
                                                   "<PARAM id=\"rateSync\" value=\"2.5\"/>"
                                                   "<PARAM id=\"depth\"/>"
                                                   "<PARAM id=\"symmetry\" value=\"-3\"/>"))));
    EXPECT_EQ (rawValue (processor, "rateHz"), 20.0f);
    EXPECT_EQ (rawValue (processor, "rateSync"), 2.0f);
    EXPECT_EQ (rawValue (processor, "depth"), 0.79999995f);
    EXPECT_EQ (rawValue (processor, "symmetry"), -1.0f);
}

TEST (SavedState, LaterElementWithTheSameIdDecides)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters",
                                                   "<PARAM id=\"shape\" value=\"0.2\"/>"
                                                   "<PARAM id=\"shape\" value=\"1.5\"/>"))));
    EXPECT_EQ (rawValue (processor, "shape"), 1.5f);
}

TEST (SavedState, UnknownElementsSurviveLaterSaves)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters",
                                                   "<PARAM id=\"depth\" value=\"0.5\"/>"
                                                   "<PARAM id=\"future\" value=\"42\" extra=\"yes\"/>"
                                                   "<Other id=\"Depth\" value=\"0.9\"/>"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f) << "ids are compared with letter case";

    setPlainValue (processor, "shape", 0.7f);
    for (int round = 0; round < 2; ++round)
    {
        const auto saved = save (processor);
        const auto text = state_blob::text (saved);
        EXPECT_NE (text.find ("<PARAM id=\"future\" value=\"42\" extra=\"yes\"/>"), std::string::npos) << text;
        EXPECT_NE (text.find ("<Other id=\"Depth\" value=\"0.9\"/>"), std::string::npos) << text;
        BrindlewaveProcessor next;
        EXPECT_TRUE (load (next, saved));
        processor.setStateInformation (saved.data(), static_cast<int> (saved.size()));
    }
}

TEST (SavedState, MissingElementKeepsTheValueAndLaterSavesCarryIt)
{
    BrindlewaveProcessor processor;
    setPlainValue (processor, "swing", 0.6f);
    const float swing = rawValue (processor, "swing");
    (void) save (processor); // the change is written into the tree

    std::string allButSwing = defaultElements;
    const std::string swingElement = "<PARAM id=\"swing\" value=\"0.0\"/>";
    allButSwing.erase (allButSwing.find (swingElement), swingElement.size());
    EXPECT_TRUE (load (processor, frame (document ("Parameters", allButSwing))));
    EXPECT_EQ (rawValue (processor, "swing"), swing);

    // The kept value travels with the next save, so reloading that save does not lose it.
    const auto saved = save (processor);
    const auto text = state_blob::text (saved);
    EXPECT_NE (text.find ("<PARAM id=\"sync\" value=\"1.0\"/><PARAM id=\"swing\" value=\"0.5999999642372131\"/></Parameters>"), std::string::npos) << text;

    BrindlewaveProcessor other;
    EXPECT_TRUE (load (other, saved));
    EXPECT_EQ (rawValue (other, "swing"), swing);
    EXPECT_EQ (save (other), saved);
}

TEST (SavedState, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack)
{
    auto nested = [] (int levels)
    {
        std::string inner;
        for (int i = 0; i < levels; ++i)
            inner += i % 2 == 0 ? "<n a=\"/>\">" : "<n><!-- <x> --><![CDATA[<y>]]><s/>";
        for (int i = 0; i < levels; ++i)
            inner += "</n>";
        return frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.5\"/>" + inner));
    };

    BrindlewaveProcessor processor;
    EXPECT_FALSE (load (processor, nested (200000)));
    EXPECT_EQ (rawValue (processor, "depth"), 0.79999995f);
    EXPECT_FALSE (load (processor, nested (maximumStateNesting)));
    EXPECT_EQ (rawValue (processor, "depth"), 0.79999995f);

    EXPECT_TRUE (load (processor, nested (maximumStateNesting - 1))); // the root is one level
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
}

TEST (SavedState, CommentsAndInstructionsBeforeTheRootAreRead)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame ("<?xml version=\"1.0\"?> <?producer x?><!-- saved --><Parameters><!-- a --> t <PARAM id=\"depth\" value=\"0.5\"/></Parameters>")));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
}

TEST (SavedState, ExponentsWithinNineDigitsAreRead)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters", "<PARAM id=\"depth\" value=\"5.0e-0000000001\"/><PARAM id=\"rateHz\" value=\"1E+999999999\"/>"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
    EXPECT_EQ (rawValue (processor, "rateHz"), 20.0f);
}

TEST (SavedState, ReferencesTheReaderResolvesByItselfAreRead)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame ("<?xml version=\"1.0\"?> <!DOCTYPE Parameters>"
                                         "<Parameters>&lt;&GT;&amp;&#65;&#x1F3B5;&#X41;"
                                         "<PARAM id=\"depth\" value=\"0&#46;5\" note=\"&quot;&apos;&Amp;\"/></Parameters>")));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
}

TEST (SavedState, TagsWrittenInAnyWellFormedWayAreRead)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters",
                                                   "<PARAM\tid = 'depth'\n value=\"0.5\" />"
                                                   "<PARAM id=\"shape\"value=\"1.5\"/>"
                                                   "<PARAM id=\"swing\" value=\"0.25\" note=\"a > b, <c> &amp; 'd'\"></PARAM >"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
    EXPECT_EQ (rawValue (processor, "shape"), 1.5f);
    EXPECT_EQ (rawValue (processor, "swing"), 0.25f);
}

TEST (SavedState, BinaryAttributesThatHoldTheirBytesAreKept)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.5\"/><Extra base64:blob=\"3.AAAA\" plain=\"4.\"/>"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);

    const auto saved = save (processor);
    const auto text = state_blob::text (saved);
    EXPECT_NE (text.find ("<Extra base64:blob=\"3."), std::string::npos) << text;
}

TEST (SavedState, NumbersAreCheckedOnlyWhereTheyAreRead)
{
    // Huge exponents in attributes and elements that the parameter tree never reads as numbers.
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters",
                                                   "<PARAM id=\"depth\" value=\"0.5\" note=\"x1e1234567890\"/>"
                                                   "<PARAM id=\"future\" value=\"1e12345678901\"/>"
                                                   "<Group><PARAM id=\"shape\" value=\"1e12345678901\"/></Group>"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
    EXPECT_EQ (rawValue (processor, "shape"), 1.0f);

    const auto saved = save (processor);
    const auto text = state_blob::text (saved);
    EXPECT_NE (text.find ("note=\"x1e1234567890\""), std::string::npos) << text;
    EXPECT_NE (text.find ("<PARAM id=\"future\" value=\"1e12345678901\"/>"), std::string::npos) << text;
}

TEST (SavedState, WellFormedUtf8TextIsAccepted)
{
    BrindlewaveProcessor processor;
    EXPECT_TRUE (load (processor, frame (document ("Parameters", "<PARAM id=\"depth\" value=\"0.5\" note=\"\xc2\xb0 \xe2\x82\xac \xf0\x9f\x8e\xb5\"/>"))));
    EXPECT_EQ (rawValue (processor, "depth"), 0.5f);
}

TEST (SavedState, LengthBeyondTheBytesPresentStillLoads)
{
    BrindlewaveProcessor processor;
    auto blob = frame (document ("Parameters", "<PARAM id=\"phase\" value=\"0.5\"/>"), false);
    EXPECT_TRUE (load (processor, blob));
    EXPECT_EQ (rawValue (processor, "phase"), 0.5f);
}

TEST (SavedState, TextEndsAtTheFirstZeroByte)
{
    BrindlewaveProcessor processor;
    auto blob = frame (document ("Parameters", "<PARAM id=\"phase\" value=\"0.5\"/>"));
    blob.insert (blob.end() - 1, { 'x', 'y', 'z' }); // junk after the terminator counted by the length
    blob[blob.size() - 5] = 0;
    writeLength (blob, static_cast<std::uint32_t> (blob.size() - 9));
    EXPECT_TRUE (load (processor, blob));
    EXPECT_EQ (rawValue (processor, "phase"), 0.5f);
}
