/*
 * Does nothing for false; otherwise prints to stderr and aborts, whatever the build type.
 */
#include "audio/SKAudioSingleton.h"

#include <cstdio>
#include <cstdlib>

void SKAssertFirstInstance(bool instanceExists) {
    if (!instanceExists) return;
    std::fprintf(stderr, "Attempted to allocate a second instance of a singleton.\n");
    std::abort();
}
