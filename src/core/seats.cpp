/*
 * Turns a failed range check into an exception that names the value.
 */
#include "core/seats.h"

#include <stdexcept>
#include <string>

namespace corvella {

void OutOfRange(const char* what, int value) {
    throw std::out_of_range(std::string(what) + " out of range: " + std::to_string(value));
}

}  // namespace corvella
