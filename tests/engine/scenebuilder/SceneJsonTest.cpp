// The writer's JSON description: the README's example reads back through the reader, faults
// name their place, and mutated descriptions never crash the front end.
#include "SceneTestSupport.h"
#include "harness/BuiltProgram.h"

#include "SceneJson.h"

#include <fstream>
#include <random>
#include <sstream>

using namespace scenewriter;

namespace {

// Cuts the first fenced json block out of the README. A file that can't be opened or a fence that
// isn't found gives an empty string, so callers check for that before they parse.
std::string readmeExample()
{
    std::ifstream in(std::string(E2D_SOURCE_DIR) + "/tools/scene_writer/README.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    size_t start = all.find("```json\n");
    // The opening fence with its newline is 8 characters long, so the search for the closing fence
    // starts at the block's first character and can't match the opening one again. Had the opening
    // fence not been found, start + 8 would wrap round to 7, which is harmless because start is
    // tested before the result is used.
    size_t end = all.find("```", start + 8);
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    // With the opening fence at 100 and the closing one at 150 this takes 42 characters from 108,
    // leaving out both fences.
    return all.substr(start + 8, end - start - 8);
}

class SceneJsonTest : public e2dtest::SceneFixture {};

TEST_F(SceneJsonTest, TheReadmeExampleReadsBack)
{
    std::string json = readmeExample();
    ASSERT_FALSE(json.empty());
    Document doc;
    std::string error;
    ASSERT_TRUE(documentFromJson(json, doc, error)) << error;
    EXPECT_EQ(doc.autoPlayId, 0);
    ASSERT_EQ(doc.timelines.size(), 3u);
    EXPECT_EQ(doc.timelines[0].chainedId, 1);

    // The fixture's registry doesn't know the example's classes, so they are added before the
    // read. MainMenu gets the recording screen, which lets the test see what the reader handed
    // over.
    library->registerNodeLoader("MainMenu", e2dtest::TestScreenLoader::loader());
    library->registerNodeLoader("E2DSprite", scenebuilder::NodeLoader::loader());
    testing::internal::CaptureStdout();
    auto* screen = dynamic_cast<e2dtest::TestScreen*>(read(doc));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getContentSize(), e2d::Size(1136, 640)) << "100 percent of the read's parent size";
    ASSERT_EQ(screen->assignments.size(), 1u);
    EXPECT_EQ(screen->assignments[0].name, "m_bg");
    // Half of 1136 by 640. The member already had its position when it was assigned, so the reader
    // applies a node's properties before it announces the node.
    EXPECT_EQ(screen->assignments[0].positionWhenAssigned, e2d::Vec2(568, 320));
    EXPECT_TRUE(screen->customProperties["touchEnabled"].asBool());
    EXPECT_STREQ(screen->manager()->getRunningSequenceName(), "fadein");
}

TEST_F(SceneJsonTest, FaultsNameTheirPlace)
{
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{", "JSON error"},
        {"[]", "JSON object"},
        {"{}", "\"root\""},
        {R"({"root": {}})", "a node needs a \"class\""},
        {R"({"root": {"class": "N", "properties": [{"name": "p", "type": "Bogus", "value": 1}]}})",
         "unknown type \"Bogus\""},
        {R"({"root": {"class": "N", "properties": [{"name": "p", "type": "Position", "value": ["a", 1]}]}})",
         "root (N) properties[0] p: value 0 must be a number"},
        {R"({"root": {"class": "N", "properties": [{"name": "p", "type": "Color3", "value": [1, 2, 3, 4]}]}})",
         "expected 3 values"},
        {R"({"autoPlay": "nope", "root": {"class": "N"}})", "no timeline named \"nope\""},
        {R"({"root": {"class": "N", "assign": "root"}})", "needs a \"member\""},
    };
    // Only a part of each message is compared, so wording around it may change as long as the
    // fault and its place stay in the text.
    for (const Case& c : cases) {
        Document doc;
        std::string error;
        EXPECT_FALSE(documentFromJson(c.json, doc, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(SceneJsonTest, MutatedDescriptionsFailCleanly)
{
    std::string original = readmeExample();
    ASSERT_FALSE(original.empty());
    // A fixed seed gives the same 2000 descriptions on every run, so a failure can be repeated.
    std::mt19937 random(1215);
    const char alphabet[] = "{}[]\",:0123456789.-truefalsn abcXYZ";
    int parsed = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string json = original;
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % json.size();
            // The size of the array counts its terminating zero, hence the minus one. Characters
            // are overwritten in place, so the length stays the same, and an edit may happen to
            // write the character that was already there.
            json[at] = alphabet[random() % (sizeof alphabet - 1)];
        }
        Document doc;
        std::string error;
        // Both outcomes are accepted: a description that still parses must also be writable, and
        // one that is refused must say why.
        if (documentFromJson(json, doc, error)) {
            ++parsed;
            EXPECT_FALSE(writeDocument(doc).empty());
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // Without this the loop could pass with every description refused and the writer never called.
    EXPECT_GT(parsed, 0);
}

} // namespace

namespace {

// A file that can't be opened reads as an empty vector, so a comparison with written bytes fails
// instead of crashing.
std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SceneWriterCommandTest, WritesWhatTheLibraryWritesAndRefusesBadInput)
{
    std::string tool = std::string(E2D_BINARY_DIR) + "/tools/scene_writer/scene_writer";
    E2D_REQUIRE_PROGRAM(tool);
    std::string dir = std::string(E2D_BINARY_DIR) + "/scenebuilder_command";
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    std::string json = readmeExample();
    {
        // The inner block closes both streams at its end, so their contents are on disk before the
        // tool opens them.
        std::ofstream out(dir + "/menu.json");
        out << json;
        std::ofstream bad(dir + "/bad.json");
        // Well-formed JSON whose property has no value, so the refusal has to come from the check
        // of the description and not from the JSON parser.
        bad << R"({"root": {"class": "N", "properties": [{"name": "p", "type": "Size"}]}})";
    }
    std::string quiet = " 2>/dev/null";
    EXPECT_EQ(std::system((tool + " " + dir + "/menu.json " + dir + "/menu.sbi" + quiet).c_str()), 0);
    Document doc;
    std::string error;
    ASSERT_TRUE(documentFromJson(json, doc, error)) << error;
    // The command must produce byte for byte what the library makes of the same description.
    EXPECT_EQ(fileBytes(dir + "/menu.sbi"), writeDocument(doc));

    // Three kinds of failure must give a nonzero exit status: a faulty description, an input that
    // doesn't exist and a call without arguments.
    EXPECT_NE(std::system((tool + " " + dir + "/bad.json " + dir + "/bad.sbi" + quiet).c_str()), 0);
    EXPECT_NE(std::system((tool + " " + dir + "/missing.json " + dir + "/x.sbi" + quiet).c_str()), 0);
    EXPECT_NE(std::system((tool + quiet).c_str()), 0);
}

} // namespace
