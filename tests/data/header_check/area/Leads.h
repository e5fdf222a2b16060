#pragma once
// A header whose first include, after its pragma and a comment, is another header.
#include "Alone.h"

#include <string>
