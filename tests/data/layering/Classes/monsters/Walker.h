#pragma once
#include "screens/Hud.h"
#include "toolkit/Help.h"
