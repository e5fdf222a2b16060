#include "accounts/AccountScreens.h"

#include "2d/ActionInstant.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "toolkit/ZBButton.h"

namespace accounts {

} // namespace accounts
