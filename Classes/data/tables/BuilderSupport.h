#pragma once
// Shared by the table builders of GameConfig.

namespace e2d {
class __Array;
class __String;
}

namespace tables {
// Each builder reports its name as it starts, for GameConfig's builder observer.
void traceBuilder(const char* name);
// The "%d" text of an id, the key of every table (autoreleased; valid until the pool drains).
const char* idKey(int id);
// The text in a column of a CSV row (the reader's rows hold one string per column).
e2d::__String* field(e2d::__Array* row, int column);
} // namespace tables
