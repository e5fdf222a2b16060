#pragma once
// The CSV reader of the game's two file-based tables: comma-separated, one record per
// line, no header, no quoting.
#include <string>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "math/Size.h"

// Splits a text into pieces at a one-character separator. An empty piece ends the
// splitting: the rest, starting with its separator, becomes the last piece.
class StringUtil : public e2d::Ref {
public:
    static StringUtil* getInstance();
    static StringUtil* create();
    virtual ~StringUtil() = default;
    virtual bool init() { return true; }

    // Never null. Only the first character of the separator counts; an empty separator
    // gives the whole text as one piece.
    e2d::__Array* split(const char* text, const char* separator);

protected:
    StringUtil() = default;
};

// Reads a whole resource file (decrypted) and splits it into its lines.
class FileLoadUtil : public e2d::Ref {
public:
    static FileLoadUtil* getInstance();
    static FileLoadUtil* create();
    virtual ~FileLoadUtil() = default;
    virtual bool init() { return true; }

    // Never null. The text ends at the first zero byte; a carriage return before a line
    // feed stays in its line. Blank lines are skipped (with a log line) so that they do
    // not merge the lines after them; an unreadable file is logged and gives no line.
    e2d::__Array* getDataLines(const std::string& fileName);

protected:
    FileLoadUtil() = default;
};

// Turns a file into rows of fields and caches the table under the file name.
class CsvUtil : public e2d::Ref {
public:
    static CsvUtil* getInstance();
    static CsvUtil* create();
    virtual ~CsvUtil();
    virtual bool init();

    // Reads the file anew and replaces any table cached under the name.
    void loadFile(const std::string& fileName);
    // Width: rows of the cached table; height: fields of its first row. Zero for a name
    // never loaded or a table without rows.
    e2d::Size getFileRowColNum(const std::string& fileName);
    // The cached table (rows of __String fields), null for a name never loaded.
    e2d::__Array* getFile(const std::string& fileName);

protected:
    CsvUtil() = default;
    e2d::__Dictionary* m_cache = nullptr;
};
