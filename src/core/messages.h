// Every numbered notice and keyed yes/no question, with their fixed texts.
#pragma once

#include <string>

#include "core/types.h"

namespace corvella {

class Program;

// A number written as display conversions write a non-negative number: " 3".
std::string WithLeadingBlank(long long n);

std::string MessageText(const Program& p, int number);
std::string ConfirmationText(const Program& p, const std::string& key);

void ShowMessage(Program& p, int number);
// answer receives 6 (Yes) or 7 (No).
void AskConfirmation(Program& p, i16& answer, const std::string& key);
// Convenience: true on Yes.
bool Confirm(Program& p, const std::string& key);

}  // namespace corvella
