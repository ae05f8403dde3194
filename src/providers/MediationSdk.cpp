#include "providers/MediationSdk.h"
