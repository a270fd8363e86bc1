#pragma once
// The two prop slots of the sea-altar entry screen: offers from the layer-1
// row of the sea tables, a tap buys with gold, a second tap refunds, closing
// the screen refunds every bought slot. Each change of gold is saved at once.
#include "engine/Node.h"

namespace game::PropImpl {

// Builds slots 2 and 3 on the entry screen's picture. `offer` false (the first
// opening ever) shows both locked.
void add3PropBubs_sea(const engine::NodePtr& tcSeaSpr, bool offer);
// The slot taps (buy on a free slot, refund on a bought one).
void tapSlot_sea(int k);
// Gives back the gold of every bought slot and clears the slots (entry screen closed).
void refundAll_sea();
// The slots may be touched: map taps open, or the sea-altar mode on.
bool seaPropJudge();

}  // namespace game::PropImpl
