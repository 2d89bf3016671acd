// What the subsystems ask of the game flow above them. The flow (src/game) answers
// through Program::flow; a new deal asked for inside a handler starts only once that
// handler has returned, so the stack never grows with the number of deals.
#pragma once

namespace corvella {

class Program;

enum class FlowStep {
    Redeal,         // the hand was thrown in: the same dealer deals again
    NextHand,       // the next dealer deals the next hand
    GameSelection,  // back to the game selection screen
};

const char* FlowStepName(FlowStep step);
void RequestFlow(Program& p, FlowStep step);

}  // namespace corvella
