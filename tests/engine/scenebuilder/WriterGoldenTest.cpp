// The writer against bytes worked out by hand from the format, and the reader against the
// same bytes, so that neither can share a misreading with the other.
#include "SceneTestSupport.h"

#include <cstring>

using namespace scenewriter;

namespace {

// The writer test and the reader test below share these bytes. Strings are cached ahead of the
// node tree, and a node names its class by index into that cache.
std::vector<uint8_t> minimalDocumentBytes()
{
    // A count or index n is held as n + 1: first as many 0 bits as follow its leading 1, then the
    // number from its highest bit, filling each byte from the low end. Version 5 becomes 6, binary
    // 110, so the bits run 0 0 1 1 0 and make 0x0C.
    std::vector<uint8_t> bytes = {'i', 'b', 's', 'b',
                                  0x0C,       // version 5
                                  0x00,       // not script-controlled
                                  0x02,       // one cached string
                                  0x00, 0x07, 'E', '2', 'D', 'N', 'o', 'd', 'e',
                                  0x01,       // no timelines
                                  0x02,       // auto-play -1
                                  0x01,       // class: string 0
                                  0x01,       // no assignment
                                  0x01,       // no animated properties
                                  0x01, 0x01, // no regular, no extra properties
                                  0x01};      // no children
    return bytes;
}

TEST(WriterGoldenTest, Primitives)
{
    struct Case {
        const char* what;
        void (*write)(ByteWriter&);
        std::vector<uint8_t> bytes;
    };
    // Signed values are folded into unsigned ones first: 0, -1, 1, -2 become 0, 1, 2, 3. Floats
    // open with a kind byte: -3 is kind 4 and then signed -3, folded to 5 and so 0x0C, while 10.5
    // takes kind 5 and its four IEEE bytes, lowest first.
    const Case cases[] = {
        {"unsigned 0", [](ByteWriter& w) { w.writeUnsigned(0); }, {0x01}},
        {"unsigned 1", [](ByteWriter& w) { w.writeUnsigned(1); }, {0x02}},
        {"unsigned 5", [](ByteWriter& w) { w.writeUnsigned(5); }, {0x0C}},
        {"unsigned 255", [](ByteWriter& w) { w.writeUnsigned(255); }, {0x00, 0x01, 0x00}},
        {"signed 0", [](ByteWriter& w) { w.writeSigned(0); }, {0x01}},
        {"signed -1", [](ByteWriter& w) { w.writeSigned(-1); }, {0x02}},
        {"signed 1", [](ByteWriter& w) { w.writeSigned(1); }, {0x06}},
        {"signed -2", [](ByteWriter& w) { w.writeSigned(-2); }, {0x04}},
        {"float 0", [](ByteWriter& w) { w.writeFloat(0); }, {0x00}},
        {"float 0.5", [](ByteWriter& w) { w.writeFloat(0.5f); }, {0x03}},
        {"float -1", [](ByteWriter& w) { w.writeFloat(-1); }, {0x02}},
        {"float -3", [](ByteWriter& w) { w.writeFloat(-3); }, {0x04, 0x0C}},
        {"float 10.5", [](ByteWriter& w) { w.writeFloat(10.5f); }, {0x05, 0x00, 0x00, 0x28, 0x41}},
        {"empty string", [](ByteWriter& w) { w.writeUTF8(""); }, {0x00, 0x00}},
        {"string", [](ByteWriter& w) { w.writeUTF8("ab"); }, {0x00, 0x02, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        ByteWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.bytes(), c.bytes) << c.what;
    }
}

TEST(WriterGoldenTest, PropertiesBlocks)
{
    std::vector<std::string> cache;
    EXPECT_EQ(writePropertiesBlock({}, {}, cache), (std::vector<uint8_t>{0x01, 0x01}));

    // The block holds only an index for the property name, so the cache must start empty for
    // "visible" to become string 0, written as 0x01.
    cache.clear();
    EXPECT_EQ(writePropertiesBlock({prop::check("visible", true)}, {}, cache),
              (std::vector<uint8_t>{0x02, 0x01, 0x28, 0x01, 0x00, 0x01}));
    EXPECT_EQ(cache, std::vector<std::string>{"visible"});
}

TEST(WriterGoldenTest, MinimalDocument)
{
    EXPECT_EQ(writeDocument(e2dtest::documentOf(e2dtest::nodeOf("E2DNode"))), minimalDocumentBytes());
}

class HandMadeDocumentTest : public e2dtest::SceneFixture {};

TEST_F(HandMadeDocumentTest, ReaderTakesTheHandWrittenDocument)
{
    e2d::Node* root = readBytes(minimalDocumentBytes());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0);
    EXPECT_NE(dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject()), nullptr);
}

TEST_F(HandMadeDocumentTest, PlatformByteDecidesWhetherAPropertyApplies)
{
    // A node whose properties block is the six-byte visible=false record, with the
    // platform byte given.
    for (uint8_t platform : {0, 1, 2, 3}) {
        // Two strings are cached here, 2 + 1 = 3 giving 0x06. "visible" is string 0, which moves
        // the class name to string 1.
        std::vector<uint8_t> bytes = {'i', 'b', 's', 'b', 0x0C, 0x00, 0x06, 0x00, 0x07, 'v', 'i', 's', 'i', 'b',
                                      'l', 'e', 0x00, 0x07, 'E', '2', 'D', 'N', 'o', 'd', 'e', 0x01, 0x02,
                                      0x02, // class: string 1
                                      0x01, 0x01, 0x02, 0x01, 0x28, 0x01, platform, 0x00, 0x01};
        e2d::Node* root = readBytes(bytes);
        ASSERT_NE(root, nullptr) << int(platform);
        EXPECT_EQ(root->isVisible(), platform > 1) << "platform byte " << int(platform);
    }
}

} // namespace
