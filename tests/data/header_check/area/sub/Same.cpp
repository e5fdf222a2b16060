#include "other/Same.h"
