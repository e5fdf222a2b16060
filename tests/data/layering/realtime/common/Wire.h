#pragma once
#include "engine/base/Log.h"
#include "realtime/common/Base.h"
#include <vector>
