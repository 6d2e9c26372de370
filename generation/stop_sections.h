#pragma once

#include "generation/values.h"

#include <QString>

namespace talverne {

void write_pedal_stops();
void write_manual1_stops();
void write_manual2_stops();
void write_manual3_stops();

}  // namespace talverne
