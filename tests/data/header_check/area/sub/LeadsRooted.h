#pragma once
#define LEADS_ROOTED 1
#include "Alone.h"
