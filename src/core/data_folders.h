// The folders under DataPath that hold what the player makes, each name written once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/files.h"

namespace corvella {

enum class DataFolder : uint8_t { RegularGames, TournamentPlayers, Tournaments };

inline constexpr std::array kDataFolders{DataFolder::RegularGames, DataFolder::TournamentPlayers,
                                         DataFolder::Tournaments};

constexpr const char* DataFolderName(DataFolder folder) {
    switch (folder) {
        case DataFolder::RegularGames: return "RegularGamePlayers";
        case DataFolder::TournamentPlayers: return "TournamentPlayers";
        case DataFolder::Tournaments: return "Tournaments";
    }
    return "";
}

inline std::string DataFolderPath(const std::string& dataPath, DataFolder folder) {
    return JoinPath(dataPath, DataFolderName(folder));
}

}  // namespace corvella
