#pragma once
// The sound engine's singletons are made once; a second allocation is a programming
// error that stops the program.
void SKAssertFirstInstance(bool instanceExists);
