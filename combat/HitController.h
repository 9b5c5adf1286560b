#pragma once

#include "engine/core/Component.h"

// Marks the part of a fighter that takes hits. It carries nothing and does nothing; the
// Redirector points at it so templates keep one place that names every part of a fighter.
class HitController : public engine::Component {};
