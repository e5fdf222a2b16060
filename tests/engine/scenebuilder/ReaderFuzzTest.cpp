// A seeded mutation run over writer-made documents: every mutant reads to a tree or to null
// without reading outside the data (the sanitizer build checks the reads).
#include "SceneTestSupport.h"

#include <random>

using namespace scenewriter;
using e2dtest::nodeOf;

namespace {

// Feeds damaged documents to the reader and expects a null result or a complete tree.
// richDocument() builds a valid sample that uses many record kinds, so that cuts and random edits
// land in different parts of the format. One test cuts it at every length, one builds specific
// oversized counts and deep nesting, and one applies random edits from a fixed seed. Trees that do
// get read collect in the fixture's roots list, which the long run has to empty as it goes.
Document richDocument()
{
    NodeRecord child = nodeOf("E2DNode", {prop::position("position", 10.5f, 40, 1), prop::scaleLock("scale", 2, 3, 1),
                                          prop::color3("color", 1, 2, 3), prop::byte("opacity", 128),
                                          prop::spriteFrame("displayFrame", "", ""), prop::block("block", "onTap", 1),
                                          prop::string("note", "text"), prop::floating("speed", 0.25f)});
    child.assignTarget = 1;
    child.memberName = "m_child";
    TimelineEntry entry;
    // Refers to the single timeline added to the document below, so the two tracks belong to a
    // sequence that exists.
    entry.timelineId = 0;
    TrackRecord position;
    position.name = "position";
    position.type = kPosition;
    position.keyframes = {KeyframeRecord{0, 1, 0, {Field::f(0), Field::f(0)}},
                          KeyframeRecord{0.5f, 3, 2.0f, {Field::f(100), Field::f(-3)}}};
    TrackRecord color;
    color.name = "color";
    color.type = kColor3;
    color.keyframes = {KeyframeRecord{0, 0, 0, {Field::byte(9), Field::byte(8), Field::byte(7)}}};
    entry.tracks = {position, color};
    child.animated = {entry};

    NodeRecord root = nodeOf("TestScreen", {prop::size("contentSize", 100, 50, 1), prop::integer("tag", -4),
                                            prop::check("visible", true)},
                             {child, nodeOf("E2DNode", {}, {nodeOf("E2DNode")})});
    root.extraProperties = {prop::degrees("rotation", 12)};
    Document doc = e2dtest::documentOf(root);
    TimelineRecord a;
    a.name = "A";
    a.duration = 0.5f;
    // The timeline names itself as its successor, which puts a chain that leads back to its start
    // into the sample.
    a.chainedId = 0;
    a.callbacks = {{0.1f, "cb", 1}};
    a.sounds = {{0.2f, "s.wav", 1, 0, 1}};
    doc.timelines = {a};
    // Starts that timeline during the read, so the animation data is used as well as parsed.
    doc.autoPlayId = 0;
    return doc;
}

class ReaderFuzzTest : public e2dtest::SceneFixture {};

TEST_F(ReaderFuzzTest, EveryTruncationReadsToNull)
{
    std::vector<uint8_t> bytes = writeDocument(richDocument());
    // The complete document has to read first; otherwise null for each shorter one would prove
    // nothing.
    ASSERT_NE(readBytes(bytes, nullptr, nullptr, false), nullptr);
    testing::internal::CaptureStdout();
    // Runs from no bytes at all to one byte short of the full document, which is left out because
    // it is valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_EQ(readBytes(cut, nullptr, nullptr, false), nullptr) << "length " << length;
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(ReaderFuzzTest, HostileCountsAndNestingFailWithALogLine)
{
    // Header, then a string cache that claims 2^20 - 1 strings in a few bytes.
    std::vector<uint8_t> hugeCache = {'i', 'b', 's', 'b', 0x0C, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
    Document tooManyChildren = e2dtest::documentOf(nodeOf("E2DNode"));
    std::vector<uint8_t> children = writeDocument(tooManyChildren);
    // Zero children are coded as 0x01. With 0x00 there is no one bit left to end the run of zeros.
    children.back() = 0x00; // the child count becomes a long integer running off the end
    NodeRecord deep = nodeOf("E2DNode");
    // Each pass wraps the node in a new parent, so the tree ends up 6 levels deeper than
    // kMaxNodeDepth.
    for (int i = 0; i < scenebuilder::SBReader::kMaxNodeDepth + 5; ++i)
        deep = nodeOf("E2DNode", {}, {deep});
    NodeRecord fine = nodeOf("E2DNode");
    // A counterexample of 101 levels, which must still read, so that the depth limit does not
    // reject ordinary nesting.
    for (int i = 0; i < 100; ++i)
        fine = nodeOf("E2DNode", {}, {fine});

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"huge string count", hugeCache, "does not fit"},
        {"child count past the end", children, "data ends inside a field"},
        {"deep nesting", writeDocument(e2dtest::documentOf(deep)), "nested too deeply"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        e2d::Node* root = readBytes(c.bytes, nullptr, nullptr, false);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(root, nullptr) << c.what;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
    }
    EXPECT_NE(readBytes(writeDocument(e2dtest::documentOf(fine)), nullptr, nullptr, false), nullptr);
}

TEST_F(ReaderFuzzTest, SeededMutationsNeverReadOutOfBounds)
{
    std::vector<uint8_t> original = writeDocument(richDocument());
    // std::mt19937 gives the same sequence for a given seed on every platform, so a failing mutant
    // comes back on the next run.
    std::mt19937 random(20261215);
    // Hides the fixture's read() in this test, which therefore calls readBytes() directly.
    int read = 0;
    testing::internal::CaptureStdout();
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::vector<uint8_t> bytes = original;
        // Between 1 and 4 edits, each made on the result of the one before. The position is drawn
        // again from the current size, since inserts and erases change it.
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0: bytes[at] = static_cast<uint8_t>(random()); break;
            case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
            case 2: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random())); break;
            default:
                // Erasing stops at 8 bytes, so the vector never becomes empty and the remainder by
                // its size stays defined.
                if (bytes.size() > 8)
                    bytes.erase(bytes.begin() + static_cast<long>(at));
                break;
            }
        }
        if (e2d::Node* root = readBytes(bytes, nullptr, nullptr, false)) {
            ++read;
            (void)root;
        }
        if (iteration % 100 == 99) {
            // Keep memory flat: drop the trees read so far.
            for (e2d::Node* root : roots) {
                // Each tree is stopped before its reference is given up.
                stopTree(root);
                root->release();
            }
            // The pointers must leave the list once released, or the next round of a hundred would
            // release them again.
            roots.clear();
            e2d::PoolManager::getInstance()->getCurrentPool()->clear();
        }
    }
    testing::internal::GetCapturedStdout();
    // If no mutant read to a tree, the run would only have tested early rejection.
    EXPECT_GT(read, 0) << "some mutants still read";
}

} // namespace
