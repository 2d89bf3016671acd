// The finished trick before it is collected: the winner's card ringed, the leader's
// marked, a caption with what the trick was worth, and a pause of its own that a click
// or a key ends. Our settings' trick pause sets it; at 0 the table is as the rules draw it.
#pragma once

namespace corvella {

class Program;

// A new trick on the table: its leader's card will carry the mark.
void MarkTrickLeader(Program& p);
// The fourth card lies: the ring on the winner's card and the caption.
void MarkTrickResult(Program& p);
// The trick's own pause, after the rules' waits.
void WaitTrickResult(Program& p);
// The trick just copied into the last-trick view keeps its marks there.
void MarkLastTrick(Program& p);

}  // namespace corvella
