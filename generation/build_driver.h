#pragma once

namespace talverne {

// "Creer ODF": fills the section buffers from the organ description.
void build_odf();

// Appends one [WindchestGroupNNN] section to `windchest_list`.
void write_windchest_group(int group_number, int tremulant_count);

}  // namespace talverne
