// clang-format off
  #  include "Spaced.h"
