#pragma once
// The keyboard sections ([Manual000], [ManualNNN]) of the four divisions.

#include <vector>

namespace talverne {

void write_pedal_section();
void write_manual1_section();
void write_manual2_section();
void write_manual3_section();

// The slots a division's scan visits, in order, that are ticked: the k-th entry
// is the slot of stop reference 100 x d + k. The pedal scans slots 0 to
// `available_stop_count` - 1, a manual 0 to `available_stop_count`, never past
// the window's last slot.
std::vector<int> referenced_stop_slots(int division);

}  // namespace talverne
