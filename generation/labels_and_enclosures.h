/*
 * Writers that append the console label sections and rebuild the enclosure sections in the shared
 * organ description.
 */
#pragma once

#include <QString>

namespace talverne {

void write_division_label(const QString& label_text, const QString& free_y_flag, const QString& free_x_flag,
                          const QString& label_column, const QString& x_position, const QString& y_position);
void write_free_labels();
void write_enclosures();

}  // namespace talverne
