#pragma once
#include "renderer/Gl.h"
