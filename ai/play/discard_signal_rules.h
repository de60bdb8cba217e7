// The discards that signal to the partner which suit to play or not to play,
// under the convention the player uses, and the correction that turns a plain
// discard into the first step of a two-step refusal.
#pragma once

// Explanation ids that announce the convention of a signal.
constexpr int kExplainCallDirect = 20508;
constexpr int kExplainCallDirectSimple = 20509;
constexpr int kExplainCallIndirect = 20510;
constexpr int kExplainCallModerne = 20511;

// The signal step of the discard list played while the partner may win:
// discards the card whose signal the convention calls for, if any.
void RunCallDiscards();
// Run after the discard list chose a card without a signal: may replace it by
// a higher discard of the same suit that starts a two-step refusal.
void CorrectDiscardSignal();
// The suit the partner reads a discard of that suit for.
int SignalSuitForDiscard(int suit);
