#include <Angled.h>
