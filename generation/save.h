#pragma once

namespace talverne {

// "Sauver ODF": writes the separator line and the sixteen buffers to one ".Organ"
// file in the destination folder; reports a failure under "Fausse manoeuvre".
void save_odf();

}  // namespace talverne
