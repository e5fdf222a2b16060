// A comment may come first.
#include "Alone.h"

#include <string>
