#pragma once
// Shared by the table builders of GameConfig.

namespace tables {
// Each builder reports its name as it starts, for GameConfig's builder observer.
void traceBuilder(const char* name);
// The "%d" text of an id, the key of every table (autoreleased; valid until the pool drains).
const char* idKey(int id);
} // namespace tables
