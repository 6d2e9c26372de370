/*
 * Declares the writers for one row of divisionals and the generals.
 */
#pragma once

#include "generation/values.h"

namespace talverne {

void write_divisionals(int row, const maybe_int& count, const maybe_int& selected);
void write_generals();

}  // namespace talverne
