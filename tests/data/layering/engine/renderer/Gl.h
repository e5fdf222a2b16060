#pragma once
#include "math/Vec.h"
