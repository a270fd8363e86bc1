#pragma once
// The sea altar: a timed run of twelve boss layers played on the ordinary play
// scene with `limit_sea` set. This module holds the run's steps (start, won,
// lost and given-up layers, the rewards) and its screens over the map (unlock,
// entry, time tip) and over the play scene (layer-passed card, complete and
// failed screens). The HUD's countdown and pause popup are in SeaAltarHud.
namespace game {

namespace PlayCopy {
// The map's sea-altar button and the end of every run: the entry screen when
// the altar is unlocked, else the unlock screen.
void seaAltarEntry();
// The entry screen (also opened by the unlock notice's OK).
void seaAltarEntry_overLevs();
void seaAlterEntery_unlockSeal();
// One of the current layer's three level files, each with equal chance.
int ranSeaLev();
// Starts layer 1 with the props bought on the entry screen.
void gotoPlay_sea();
// Pays the reward of the run just ended, once; called as the entry screen opens.
void overWard_sea();
// A fresh run: the mode on, layer 1, run score 0, not complete.
void initSeaAltarRes();
// The one-time tip on the countdown, over the entry screen.
void intro_time();
// Layers passed by the run that ended last (12 after a complete run).
int layersPassed();
// Gold the next opening of the entry screen pays.
int rewardDue();
// Gives the run up from the quit confirmation: no gold for the layer.
void giveUp();
// The "sea" member of the automation dump's game object.
void registerDump();
}  // namespace PlayCopy

// A won layer, 1 s after its last points: the next layer's card, or the
// complete screen after layer 12.
void seaLayerWon();
void sucSeaAltar();
void passSeaAllLev();
// A lost or timed-out layer (from the failure road of the play scene).
void failSeaAltar();
// The closing step of every won or lost layer: the countdown goes, the props
// are cleared and the layer's gold is credited (capped) and saved.
void sucFailRemoveBackTime();

}  // namespace game
