#include "storage/recovery.h"

#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/score_pad_file.h"
#include "storage/saved_games.h"
#include "storage/unfinished_hand.h"

namespace corvella {

std::string RecoveryCopyPath(const Program& p) { return JoinPath(p.g.DataPath, kRecoveryCopyName); }

bool GameHasUnsavedHands(const Program& p) {
    return p.g.RegularGame == True && p.g.TournamentGame != True && p.unsavedHands && !p.saveDeclined;
}

void KeepRecoveryCopy(Program& p, i16 dealer, bool warn) {
    if (p.headless || p.g.RegularGame != True || p.g.TournamentGame == True) return;
    RemoveFile(RecoveryHandPath(p));  // the hand of an earlier end, if any, is over
    std::string error;
    if (WriteFileAtomic(RecoveryCopyPath(p), RegularGameFileText(p, dealer), &error, p.syncsToDisk) || !warn ||
        p.recoveryWriteFailed)
        return;
    p.recoveryWriteFailed = true;
    Warn(p, "The game could not be kept for the next start:\r\n" + error +
                "\r\n\r\nThe game goes on; save it to keep it.");
}

void DropRecoveryCopy(Program& p) {
    if (p.headless) return;
    RemoveFile(RecoveryCopyPath(p));
    RemoveFile(RecoveryHandPath(p));
}

void OfferRecoveredGame(Program& p) {
    const std::string path = RecoveryCopyPath(p);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    if (AskOwnQuestion(p, kContinueQuestion) != platform::AnswerYes) {
        DropRecoveryCopy(p);
        return;
    }
    const ScorePadFileRead read = ReadScorePadFile(path, true);
    if (!read.file) {
        DropRecoveryCopy(p);
        Warn(p, "The game you were playing cannot be read:\r\n" + read.error + ".\r\n\r\nIt cannot be continued.");
        return;
    }
    // The hand in play when the program ended goes on from there.
    const std::optional<UnfinishedHand> left = ReadUnfinishedHand(RecoveryHandPath(p));
    const bool goesOn = left && !left->log.tournament && !left->scored &&
                        left->log.handNumber == i16(read.file->rows.size() + 1);
    GoOnFromFile(p, *read.file, goesOn ? FlowStep::ResumeHand : FlowStep::NextHand);
    // Not saved under a name yet: the copy stays, and leaving the game asks to save it.
    p.unsavedHands = true;
    p.saveDeclined = false;
}

}  // namespace corvella
