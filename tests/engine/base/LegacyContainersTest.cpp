/*
 * Exercises the reference-counted containers: strings, arrays that grow and keep order, and
 * dictionaries keyed by text or by integer. Objects made with create live in the autorelease pool
 * until it is drained, while containers hold a reference of their own. Tests about lifetime
 * therefore drain the pool first, so that the container is the last holder, and then read the
 * order of deaths from the shared DeathLog. Because pool and log outlive a single test, the
 * fixture empties both around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestObjects.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyNumbers.h"
#include "base/LegacyString.h"

using namespace e2d;
using e2dtest::DeathLog;
using e2dtest::Probe;

namespace {
class LegacyContainersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drain before clearing: objects left in the pool die now and write to the log, and
        // clearing afterwards removes their tags.
        e2dtest::drainPool();
        DeathLog::get().clear();
    }
    void TearDown() override { e2dtest::drainPool(); }
};

// Reads the keys in the order allKeys gives them. Each key is cast to __String without a check, so
// pass only a dictionary with text keys.
std::vector<std::string> stringKeys(__Dictionary* d)
{
    std::vector<std::string> out;
    __Array* keys = d->allKeys();
    Ref* obj = nullptr;
    E2DARRAY_FOREACH(keys, obj) { out.push_back(static_cast<__String*>(obj)->getCString()); }
    return out;
}
} // namespace

TEST_F(LegacyContainersTest, StringFormattingAndNumbers)
{
    EXPECT_STREQ(__String::createWithFormat("%d", 42)->getCString(), "42");

    std::string huge(200000, 'y');
    __String* cut = __String::createWithFormat("%s", huge.c_str());
    // Overlong formatted text is cut to 102399 characters; the call still returns a string.
    EXPECT_EQ(cut->length(), 102399);

    struct IntCase { const char* text; int value; };
    // Parsing skips leading spaces and stops at the first character that is not a digit; with no
    // digits at all the result is 0.
    const IntCase ints[] = {{"12abc", 12}, {"abc", 0}, {"", 0}, {"  -7", -7}};
    for (const IntCase& c : ints) EXPECT_EQ(__String::create(c.text)->intValue(), c.value) << c.text;

    EXPECT_FLOAT_EQ(__String::create("1.123456789")->floatValue(), 1.1234567f);
    EXPECT_FLOAT_EQ(__String::create("")->floatValue(), 0.0f);

    // The zero byte in the middle ends the text when it is read as a C string, so only "a"
    // compares.
    const unsigned char bytes[] = {'a', 0, 'b'};
    EXPECT_STREQ(__String::createWithData(bytes, 3)->getCString(), "a");
    EXPECT_EQ(__String::createWithData(nullptr, 3), nullptr);

    __String* s = __String::create("abc");
    EXPECT_EQ(s->compare("abc"), 0);
    EXPECT_LT(s->compare("abd"), 0);
    EXPECT_TRUE(s->isEqual(__String::create("abc")));
    EXPECT_FALSE(s->isEqual(__String::create("ab")));
    // Equality needs another string with the same text; an object of another kind or a null is
    // unequal, not an error.
    EXPECT_FALSE(s->isEqual(__Integer::create(1)));
    EXPECT_FALSE(s->isEqual(nullptr));

    __String* f = __String::create("");
    EXPECT_TRUE(f->initWithFormat("%s-%d", "x", 1));
    EXPECT_STREQ(f->getCString(), "x-1");
}

TEST_F(LegacyContainersTest, ArrayCreationAndOrder)
{
    Probe* a = Probe::create(1);
    Probe* b = Probe::create(2);
    // The argument list has no count, so the closing nullptr is what ends it. Two objects still
    // get room for seven.
    __Array* arr = __Array::create(a, b, nullptr);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->count(), 2);
    EXPECT_EQ(arr->getObjectAtIndex(0), a);
    EXPECT_EQ(arr->capacity(), 7);
    // A null as the first object yields no array at all, not an empty one.
    EXPECT_EQ(__Array::create(static_cast<Ref*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(__Array::createWithCapacity(0)->capacity(), 7);

    // Eight more objects make ten. The eighth object overall no longer fits in 7 places, so the
    // capacity becomes 14.
    for (int i = 3; i <= 10; ++i) arr->addObject(Probe::create(i));
    EXPECT_EQ(arr->count(), 10);
    EXPECT_EQ(arr->capacity(), 14) << "growth doubles";

    __Array* other = __Array::create();
    other->addObjectsFromArray(arr);
    EXPECT_EQ(other->count(), 10);
    // One reference from creation, still waiting in the pool, plus one from each of the two
    // arrays.
    EXPECT_EQ(a->getReferenceCount(), 3u);

    other->removeObject(a);
    EXPECT_EQ(other->getObjectAtIndex(0), b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    other->removeObject(a);  // absent: nothing
    EXPECT_EQ(other->count(), 9);
}

TEST_F(LegacyContainersTest, ArrayRemoveAllReleasesLastToFirst)
{
    __Array* arr = __Array::create();
    // The array is in the pool as well, so without this retain the drain below would destroy it
    // together with its objects.
    arr->retain();
    for (int i = 1; i <= 4; ++i) arr->addObject(Probe::create(i));
    // After the drain the array holds the only reference to each probe, so removing a probe kills
    // it at once and the log shows the order of removal.
    e2dtest::drainPool();
    EXPECT_TRUE(DeathLog::get().empty());
    arr->removeAllObjects();
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(arr->count(), 0);
    arr->release();
}

TEST_F(LegacyContainersTest, ArrayCloneSkipsObjectsThatCannotBeCloned)
{
    __Array* arr = __Array::create();
    arr->addObject(__String::create("s"));
    arr->addObject(Probe::create(1));
    arr->addObject(__Integer::create(5));
    __Array* copy = arr->clone();
    // The probe in the middle is skipped without leaving a gap, so the integer moves from index 2
    // to index 1 in the copy.
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NE(copy->getObjectAtIndex(0), arr->getObjectAtIndex(0));
    EXPECT_STREQ(static_cast<__String*>(copy->getObjectAtIndex(0))->getCString(), "s");
    EXPECT_EQ(static_cast<__Integer*>(copy->getObjectAtIndex(1))->getValue(), 5);
    EXPECT_EQ(__Array::create()->clone()->capacity(), 1);
}

// Reversing holds at every small size: nothing to do for 0 and 1, one swap from 2 on.
TEST_F(LegacyContainersTest, ArrayReversesAtEverySmallSize)
{
    for (int size = 0; size <= 5; ++size) {
        __Array* arr = __Array::create();
        std::vector<int> expected;
        for (int i = 1; i <= size; ++i) {
            arr->addObject(Probe::create(i));
            // Inserting at the front builds the reversed list independently of the array: size 3
            // gives 3, 2, 1.
            expected.insert(expected.begin(), i);
        }
        arr->reverseObjects();
        std::vector<int> tags;
        Ref* obj = nullptr;
        E2DARRAY_FOREACH(arr, obj) { tags.push_back(static_cast<Probe*>(obj)->tag); }
        EXPECT_EQ(tags, expected) << size;
    }
}

TEST_F(LegacyContainersTest, ArrayEditing)
{
    __Array* arr = __Array::create();
    for (int i = 1; i <= 4; ++i) arr->addObject(Probe::create(i));
    // Reads the array afresh at each call. The edits below build on one another, so changing one
    // shifts what all later lines expect.
    auto tags = [&] {
        std::vector<int> out;
        Ref* obj = nullptr;
        E2DARRAY_FOREACH(arr, obj) { out.push_back(static_cast<Probe*>(obj)->tag); }
        return out;
    };
    arr->insertObject(Probe::create(9), 1);
    EXPECT_EQ(tags(), (std::vector<int>{1, 9, 2, 3, 4}));
    arr->exchangeObjectAtIndex(0, 4);
    EXPECT_EQ(tags(), (std::vector<int>{4, 9, 2, 3, 1}));
    arr->reverseObjects();
    EXPECT_EQ(tags(), (std::vector<int>{1, 3, 2, 9, 4}));
    arr->replaceObjectAtIndex(1, Probe::create(7));
    EXPECT_EQ(tags(), (std::vector<int>{1, 7, 2, 9, 4}));
    // The fast removal fills the hole with the last object instead of shifting the rest: 4 jumps
    // to index 0, and the order is not kept.
    arr->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(tags(), (std::vector<int>{4, 7, 2, 9}));
    arr->removeLastObject();
    EXPECT_EQ(tags(), (std::vector<int>{4, 7, 2}));
    EXPECT_EQ(static_cast<Probe*>(arr->getLastObject())->tag, 2);
    EXPECT_EQ(arr->getIndexOfObject(arr->getObjectAtIndex(1)), 1);
}

TEST_F(LegacyContainersTest, DictionaryReplacingMovesKeyToTheEnd)
{
    __Dictionary* d = __Dictionary::create();
    // Keeps the dictionary alive through the drain further down, which would otherwise release its
    // only reference.
    d->retain();
    EXPECT_EQ(d->allKeys(), nullptr) << "empty dictionary has no key array";
    EXPECT_EQ(d->objectForKey("a"), nullptr);

    Probe* p1 = Probe::create(1);
    d->setObject(p1, "first");
    d->setObject(Probe::create(2), "second");
    d->setObject(Probe::create(3), "third");
    EXPECT_EQ(d->getType(), __Dictionary::DictType::STRING);
    EXPECT_EQ(stringKeys(d), (std::vector<std::string>{"first", "second", "third"}));

    d->setObject(p1, "first");
    EXPECT_EQ(stringKeys(d), (std::vector<std::string>{"first", "second", "third"})) << "same object: nothing changes";
    // Still two, one from creation and one from the dictionary: setting the same object again
    // neither adds nor drops a reference.
    EXPECT_EQ(p1->getReferenceCount(), 2u);

    // Takes away the pool's reference to the first probe, so replacing it below must kill it on
    // the spot.
    e2dtest::drainPool();
    Probe* p4 = new Probe(4);
    d->setObject(p4, "first");
    // The dictionary retained the new probe, so the test can give up its own reference and still
    // look the probe up.
    p4->release();
    EXPECT_EQ(DeathLog::get(), std::vector<int>{1});
    // Replacing removes the old entry and appends a new one, so the key loses its first place.
    EXPECT_EQ(stringKeys(d), (std::vector<std::string>{"second", "third", "first"}));
    EXPECT_EQ(d->objectForKey("first"), p4);
    EXPECT_EQ(d->count(), 3u);

    d->removeObjectForKey("second");
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{1, 2}));
    d->removeAllObjects();
    EXPECT_EQ(d->count(), 0u);
    // Emptying the dictionary does not reset its key type.
    EXPECT_EQ(d->getType(), __Dictionary::DictType::STRING);
    d->release();
}

TEST_F(LegacyContainersTest, DictionaryIntegerKeysCloneAndLongKeys)
{
    __Dictionary* d = __Dictionary::create();
    d->setObject(__String::create("one"), static_cast<intptr_t>(1));
    d->setObject(Probe::create(2), static_cast<intptr_t>(2));
    d->setObject(__Integer::create(3), static_cast<intptr_t>(3));
    EXPECT_EQ(d->objectForKey("1"), nullptr) << "a text key on an integer dictionary finds nothing";
    // The casts to intptr_t select the integer-key calls; the text "1" above is a different kind
    // of key.
    EXPECT_STREQ(static_cast<__String*>(d->objectForKey(static_cast<intptr_t>(1)))->getCString(), "one");

    // Keys of an integer dictionary come back as __Integer objects, so the string helper above
    // does not fit here.
    __Array* keys = d->allKeys();
    ASSERT_EQ(keys->count(), 3);
    EXPECT_EQ(static_cast<__Integer*>(keys->getObjectAtIndex(2))->getValue(), 3);

    __Dictionary* copy = d->clone();
    EXPECT_EQ(copy->count(), 2u) << "the probe is not clonable";
    EXPECT_EQ(copy->objectForKey(static_cast<intptr_t>(2)), nullptr);

    __Dictionary* s = __Dictionary::create();
    // 356 characters in all: the first 100 are cut off, which leaves exactly the 256 letters b.
    std::string longKey = std::string(100, 'a') + std::string(256, 'b');
    Probe* p = Probe::create(9);
    s->setObject(p, longKey);
    DictElement* el = nullptr;
    std::string stored;
    E2DDICT_FOREACH(s, el) { stored = el->getStrKey(); }
    EXPECT_EQ(stored, std::string(256, 'b')) << "a long key keeps its last 256 characters";
    // Looking up with the full text works even though only its tail is stored, so callers need not
    // shorten the key themselves.
    EXPECT_EQ(s->objectForKey(longKey), p);
    s->setObject(Probe::create(10), longKey);
    EXPECT_EQ(s->count(), 1u) << "the same long key replaces instead of duplicating";
}

TEST_F(LegacyContainersTest, DictionaryIterationAllowsRemovingCurrent)
{
    __Dictionary* d = __Dictionary::create();
    for (int i = 0; i < 5; ++i) d->setObject(__Integer::create(i), "k" + std::to_string(i));
    DictElement* el = nullptr;
    std::vector<std::string> seen;
    E2DDICT_FOREACH(d, el)
    {
        seen.push_back(el->getStrKey());
        // Removes the entry the loop stands on, so the walk must not depend on that entry
        // afterwards. The values 0, 2 and 4 go while all five keys are still visited, leaving k1
        // and k3.
        if (static_cast<__Integer*>(el->getObject())->getValue() % 2 == 0) d->removeObjectForElememt(el);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"k0", "k1", "k2", "k3", "k4"}));
    EXPECT_EQ(stringKeys(d), (std::vector<std::string>{"k1", "k3"}));
}
