#pragma once

namespace talverne {

void write_couplers();

}  // namespace talverne
