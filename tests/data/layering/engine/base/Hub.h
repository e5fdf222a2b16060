#pragma once
#include "2d/Node.h"
#include "base/Fine.h"
