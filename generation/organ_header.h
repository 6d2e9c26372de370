#pragma once

namespace talverne {

void count_labels();
void write_organ_section();

}  // namespace talverne
