#include "sub/Rooted.h"
