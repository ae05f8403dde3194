#pragma once

#include "engine/scene/Component.h"

namespace orvex {

/// Only hosts timed routines, on the persistent root object "[OrvexCoroutineRunner]" (see Orvex::CoroutineRunner).
class OrvexCoroutineRunner final : public ink::Component {};

}  // namespace orvex
