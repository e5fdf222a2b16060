#pragma once
#include "base/Fine.h"
