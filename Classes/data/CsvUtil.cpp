/*
 * Turns a comma-separated resource file into a cached table of string fields. CsvUtil::loadFile
 * gets the lines from FileLoadUtil, has StringUtil split each one and stores the rows under the
 * file name. The getters read that cache alone, so loadFile must have run for a name first. All
 * three classes are singletons made on first use.
 */
#include "data/CsvUtil.h"

#include <cstring>

#include "base/Log.h"
#include "base/Macros.h"
#include "platform/FileUtils.h"

namespace {
// The reference taken here is not given back, so the instance outlives the autorelease pool that
// create put it in.
template <typename T>
T* makeInstance()
{
    T* made = T::create();
    if (made) made->retain();
    return made;
}

// Takes over a raw object and deletes it if init fails. The callers do the new themselves because
// the constructors are protected and out of reach here.
template <typename T>
T* createAutoreleased(T* made)
{
    if (!made->init()) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

void appendPiece(e2d::__Array* pieces, const std::string& piece)
{
    // Passing the piece as an argument keeps a percent sign in the data from being read as a
    // format.
    pieces->addObject(e2d::__String::createWithFormat("%s", piece.c_str()));
}

// A line is kept whole, whatever its length, so none of its fields is lost.
void appendLine(e2d::__Array* lines, const std::string& line) { lines->addObject(e2d::__String::create(line)); }
} // namespace

StringUtil* StringUtil::getInstance()
{
    static StringUtil* instance = makeInstance<StringUtil>();
    return instance;
}

StringUtil* StringUtil::create() { return createAutoreleased(new StringUtil()); }

e2d::__Array* StringUtil::split(const char* text, const char* separator)
{
    e2d::__Array* pieces = e2d::__Array::create();
    std::string rest = text ? text : "";
    if (!separator || separator[0] == '\0') {
        if (!rest.empty()) appendPiece(pieces, rest);
        return pieces;
    }
    const char sep = separator[0];
    size_t p = rest.find(sep);
    // A separator at position 0 ends the loop: "a,b,,c" gives "a", "b" and ",c". A separator at
    // the very end adds no empty piece, so "a," gives just "a".
    while (p != std::string::npos && p >= 1) {
        appendPiece(pieces, rest.substr(0, p));
        rest.erase(0, p + 1);
        p = rest.find(sep);
    }
    if (!rest.empty()) appendPiece(pieces, rest);
    return pieces;
}

FileLoadUtil* FileLoadUtil::getInstance()
{
    static FileLoadUtil* instance = makeInstance<FileLoadUtil>();
    return instance;
}

FileLoadUtil* FileLoadUtil::create() { return createAutoreleased(new FileLoadUtil()); }

e2d::__Array* FileLoadUtil::getDataLines(const std::string& fileName)
{
    e2d::__Array* lines = e2d::__Array::create();
    ssize_t size = 0;
    unsigned char* bytes = e2d::FileUtils::getInstance()->getFileData(fileName, "rb", &size);
    if (!bytes) {
        e2d::log("CSV file \"%s\" cannot be read", fileName.c_str());
        return lines;
    }
    const size_t length = size > 0 ? static_cast<size_t>(size) : 0;
    const char* text = reinterpret_cast<const char*>(bytes);
    // The search is bounded by the length because the file's bytes need not contain a 0.
    const size_t end = strnlen(text, length);
    if (end < length)
        e2d::log("CSV file \"%s\": a 0 byte at byte %zu ends the text; %zu bytes after it are ignored",
            fileName.c_str(), end, length - end);
    // Each line stands on its own, so a blank line cannot swallow the lines after it.
    size_t start = 0;
    int lineNumber = 0;
    while (start < end) {
        const void* found = memchr(text + start, '\n', end - start);
        const size_t stop = found ? static_cast<size_t>(static_cast<const char*>(found) - text) : end;
        ++lineNumber;
        if (stop == start) {
            e2d::log("CSV file \"%s\": blank line %d skipped", fileName.c_str(), lineNumber);
        } else {
            appendLine(lines, std::string(text + start, stop - start));
        }
        start = stop + 1;
    }
    free(bytes);
    return lines;
}

CsvUtil* CsvUtil::getInstance()
{
    static CsvUtil* instance = makeInstance<CsvUtil>();
    return instance;
}

CsvUtil* CsvUtil::create() { return createAutoreleased(new CsvUtil()); }

CsvUtil::~CsvUtil() { E2D_SAFE_RELEASE(m_cache); }

bool CsvUtil::init()
{
    // Releasing first allows a second init, which starts with an empty cache.
    E2D_SAFE_RELEASE(m_cache);
    m_cache = e2d::__Dictionary::create();
    m_cache->retain();
    return true;
}

void CsvUtil::loadFile(const std::string& fileName)
{
    // An unreadable file gives no lines, so an empty table is cached, replacing any earlier one;
    // getFile then returns an empty array, not null.
    e2d::__Array* rows = e2d::__Array::create();
    e2d::__Array* lines = FileLoadUtil::getInstance()->getDataLines(fileName);
    StringUtil* splitter = StringUtil::getInstance();
    for (ssize_t i = 0; i < lines->count(); ++i) {
        auto* line = static_cast<e2d::__String*>(lines->getObjectAtIndex(i));
        rows->addObject(splitter->split(line->getCString(), ","));
    }
    m_cache->setObject(rows, fileName);
}

e2d::__Array* CsvUtil::getFile(const std::string& fileName)
{
    return static_cast<e2d::__Array*>(m_cache->objectForKey(fileName));
}

e2d::Size CsvUtil::getFileRowColNum(const std::string& fileName)
{
    e2d::__Array* rows = getFile(fileName);
    if (!rows || rows->count() == 0) return e2d::Size(0, 0);
    // Only the first row is measured; later rows may have more or fewer fields.
    auto* first = static_cast<e2d::__Array*>(rows->getObjectAtIndex(0));
    return e2d::Size(static_cast<float>(rows->count()), static_cast<float>(first->count()));
}
