// The players list: the saved games or tournament players whose score pad can be
// loaded into the score pad for viewing and printing.
#pragma once

#include "ui/controls.h"

namespace corvella::ui {

struct FrmPlayersList : Form {
    FrmPlayersList();
    Label lblTitle{*this, nullptr, "lblTitle"};
    FileList filPlayersList{*this, nullptr, "filPlayersList"};
    Label lblHint{*this, nullptr, "lblHint"};
    Button cmdLoad{*this, nullptr, "cmdLoad"};
};

}  // namespace corvella::ui
