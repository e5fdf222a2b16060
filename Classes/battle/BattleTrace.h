#pragma once
// The trace of a headless battle: one JSON object per line, in the order things happen, each
// with the frame number, the battle time and its kind ("state", "spawn", "shot", "hit",
// "sound"). Numbers are written in their shortest exact form and the text is plain ASCII
// escapes, so one seed gives byte-for-byte one trace.
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace battletrace {

// One field of a line: a number or a text.
struct Field {
    Field(const char* name, double value)
        : key(name)
        , number(value)
    {
    }
    Field(const char* name, int value)
        : key(name)
        , number(value)
    {
    }
    Field(const char* name, const char* value)
        : key(name)
        , isText(true)
        , text(value ? value : "")
    {
    }
    Field(const char* name, const std::string& value)
        : key(name)
        , isText(true)
        , text(value)
    {
    }
    const char* key;
    double number = 0;
    bool isText = false;
    std::string text;
};

class Writer {
public:
    // Writes to the stream, which must outlive the writer.
    explicit Writer(std::ostream& out)
        : _out(out)
    {
    }

    // The frame and battle time the next lines carry.
    void setFrame(long frame, double time)
    {
        _frame = frame;
        _time = time;
    }
    long frame() const { return _frame; }
    long lines() const { return _lines; }

    // {"frame":F,"time":T,"kind":kind, fields...}
    void line(const char* kind, std::initializer_list<Field> fields) { line(kind, std::vector<Field>(fields)); }
    void line(const char* kind, const std::vector<Field>& fields);

    void state(int from, int to) { line("state", {{"from", from}, {"to", to}}); }
    void spawn(int monsterId, int spawnNumber, double x, double y)
    {
        line("spawn", {{"id", monsterId}, {"udid", spawnNumber}, {"x", x}, {"y", y}});
    }
    void shot(int bulletId, double angle, double x, double y)
    {
        line("shot", {{"bullet", bulletId}, {"angle", angle}, {"x", x}, {"y", y}});
    }
    void hit(int monsterId, int spawnNumber, int bulletId, double attack)
    {
        line("hit", {{"id", monsterId}, {"udid", spawnNumber}, {"bullet", bulletId}, {"attack", attack}});
    }
    void sound(const char* file) { line("sound", {{"file", file}}); }

    // A JSON string literal of the text (quotes included); bytes outside ASCII as \u00XX.
    static std::string quoted(const std::string& text);
    // A JSON number in its shortest exact form; null for a value JSON cannot hold.
    static std::string number(double value);

private:
    std::ostream& _out;
    long _frame = 0;
    double _time = 0;
    long _lines = 0;
};

} // namespace battletrace
