#include "AccountScreens.h"

#include "2d/ActionInstant.h"
#include "2d/Sprite.h"
#include "Camera/ZBButton.h"
#include "base/LegacyString.h"

namespace accounts {

} // namespace accounts
