#pragma once
#include "monsters/Walker.h"
