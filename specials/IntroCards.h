#pragma once
// The new-bubble introduction cards: which colour still needs its card, and
// the card itself, which holds play until its OK button.
namespace game {

// True (and the card is then marked seen and saved) when the colour has a
// new-bubble card whose save flag exists and is not yet 1.
bool isNeedIntro(int color);
// The card of a colour: clears isTwoLayer and holds play; OK lets go again.
void introBubPop(int color);

}  // namespace game
