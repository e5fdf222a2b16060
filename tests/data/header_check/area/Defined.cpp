// Defines a macro before including the source's own header, so another directive leads.
#define DEFINED_FIRST 1
#include "Defined.h"
