#pragma once
// The recipes of the one-shot sound effects.

#include <map>
#include <string>

#include "Dsp.h"

namespace assetgen::fx {

// Draws the effect into a silent track of the requested length.
using Recipe = void (*)(dsp::Track& t, double len);

const std::map<std::string, Recipe>& recipes();

}  // namespace assetgen::fx
