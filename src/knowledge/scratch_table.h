// A program of its own on which the rules' procedures run for a deal the seat only
// imagines: no window, no sound, no files, and nothing it does reaches the real game.
#pragma once

#include <memory>

#include "core/program.h"

namespace corvella {

class ScratchTable {
public:
    ScratchTable();
    ~ScratchTable();
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    Program& program() { return *program_; }
    GameState& g() { return program_->g; }

private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Program> program_;
};

}  // namespace corvella
