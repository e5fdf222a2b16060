#pragma once
#include "toolkit/Help.h"
