#include "providers/AdCard.h"
