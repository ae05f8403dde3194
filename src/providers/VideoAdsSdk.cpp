#include "providers/VideoAdsSdk.h"
