// What the subsystems ask of the game flow above them. The flow (src/game) answers
// through Program::flow; a new deal asked for inside a handler starts only once that
// handler has returned, so the stack never grows with the number of deals.
#pragma once

namespace corvella {

class Program;

enum class FlowStep : unsigned char {
    Redeal,         // the hand was thrown in: the same dealer deals again
    NextHand,       // the next dealer deals the next hand
    GameSelection,  // back to the game selection screen
    ResumeHand,     // the hand left unfinished goes on from where it was left
};

const char* FlowStepName(FlowStep step);
void RequestFlow(Program& p, FlowStep step);

// Asked before the game in progress gives way to another: the flow offers to save a
// regular game's hands not yet saved. false when the user chose to leave everything as
// it was. Without a flow, true.
bool MayLeaveGame(Program& p);

}  // namespace corvella
