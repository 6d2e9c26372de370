#pragma once

namespace talverne {

class MainWindow;

// The fourteen texts that the start-up switches to English: nine of the main
// window, the four default division labels and the enclosure frame of `CONSOLE`.
void apply_english_start_up_texts(MainWindow& main);

}  // namespace talverne
