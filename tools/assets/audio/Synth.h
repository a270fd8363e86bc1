#pragma once
// Synthesises one sound effect or music loop from a named recipe and writes it
// as a mono 22.05 kHz MP3. Every sound of the game is made here at build time.

#include <string>
#include <vector>

namespace assetgen {

// kind is "sound" or "music"; recipe is one of the names in soundRecipes() or
// musicRecipes(); seconds is the length of the result (for music, the length
// of one seamless loop). Returns false with a reason in error on bad input or
// a failed write; never leaves a half-written file behind.
bool synthesize(const std::string& kind, const std::string& recipe, double seconds,
                const std::string& outPath, std::string& error);

// The same rendering without the encoding: normalised samples in [-1, 1] at
// sampleRate(). Used by the MP3 writer and by development listening tools.
bool render(const std::string& kind, const std::string& recipe, double seconds,
            std::vector<float>& out, std::string& error);

int sampleRate();
std::vector<std::string> soundRecipes();
std::vector<std::string> musicRecipes();

}  // namespace assetgen
