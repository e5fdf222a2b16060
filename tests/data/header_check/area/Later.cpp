#include <string>

#include "Later.h"
