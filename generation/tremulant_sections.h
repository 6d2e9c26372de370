/*
 * Writes the tremulants' text: the header call empties their buffer, then each section call
 * appends one section.
 */
#pragma once

#include "generation/values.h"

#include <QString>

namespace talverne {

void write_tremulant_header();
void write_tremulant_section(const QString& tremulant_name, int tremulant_number, const maybe_int& period,
                             const maybe_int& start_rate, const maybe_int& stop_rate, const maybe_int& amp_mod_depth);

}  // namespace talverne
