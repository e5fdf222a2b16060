#pragma once
#include "battle/Scene.h"
