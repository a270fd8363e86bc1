#pragma once
// Screen adaptation: the host's one screen report sets four rates from which
// full-screen pictures are scaled, bubbles kept circular and, on relatively
// wider screens, the bubble grid shrunk.
#include <string>

#include "engine/Node.h"

namespace game {

inline int readId = -1;  // flag digit of the report; -1 before any
inline bool screenReported = false;

// The screen report: code = yyyymmdd * 10 + flag (1: leave the layout unscaled),
// width and height in pixels. Only the first report of a run is applied: the
// layout is built from it, so a later one would leave nodes inconsistent.
void androidFbLoginSuc_bak(long long code, double width, double height);
// The same values as text; text that is no number counts as 0.
void androidFbLoginSuc_bak(const std::string& code, const std::string& width,
                           const std::string& height);

double getXLeft(double x);
engine::Node* setScalePlay(engine::Node* node);
// Shrinks the grid by 0.95 on relatively wider screens, from the default sizes.
void initBubBase();

namespace Adaptation {
engine::Node* setScaleXY(engine::Node* node);
engine::Node* setScaleXYBub(engine::Node* node);
void init();
}  // namespace Adaptation

}  // namespace game
