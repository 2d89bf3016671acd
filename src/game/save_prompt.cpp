#include "game/save_prompt.h"

#include "core/messages.h"
#include "core/program.h"
#include "storage/recovery.h"
#include "storage/saved_games.h"

namespace corvella {

bool OfferToSaveGame(Program& p) {
    // Left with nothing to save, the game needs no copy for the next start either.
    if (!GameHasUnsavedHands(p)) {
        DropRecoveryCopy(p);
        return true;
    }
    if (p.askingToSave) return false;
    int16_t answer = platform::AnswerCancel;
    {
        p.askingToSave = true;
        struct Asking {
            bool& on;
            ~Asking() { on = false; }
        } asking{p.askingToSave};
        answer = AskOwnQuestion(p, kSaveFirstQuestion, platform::Buttons::YesNoCancel);
    }
    if (answer == platform::AnswerNo) {
        p.saveDeclined = true;
        DropRecoveryCopy(p);
        return true;
    }
    if (answer != platform::AnswerYes) return false;
    SaveGame(p);
    return !p.unsavedHands;
}

bool HandInProgress(const Program& p) {
    return (p.g.RegularGame == True || p.g.TournamentGame == True) && p.g.TricksLeft > 0;
}

}  // namespace corvella
