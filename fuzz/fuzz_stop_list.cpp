// A stop list of arbitrary bytes loaded by the division windows themselves (the
// activation of Pedal and Manual1): every slot gets the value of its own key, or
// the text of a slot without a stop; the pedal reads its own section only when
// that section has a first stop; no message is shown and every name is one line
// of at most 127 characters.

#include "fuzz_support.h"
#include "generation/organ_description.h"
#include "generation/values.h"
#include "platform/ini_reader.h"
#include "platform/message_box.h"
#include "windows/division_window.h"
#include "windows/window_registry.h"

#include <QApplication>
#include <memory>

using namespace talverne;
using namespace talverne::fuzzing;

namespace {

// Reading a stop list is never an error: any message is a fault.
class no_message : public message_box_service {
public:
    void show(const QString& text, const QString&, message_icon) override { require(false, "no message", text); }
};

QString stop_key(int slot) { return QStringLiteral("stop") + three_digits(slot + 1); }

void require_slots(const QByteArray& bytes, int division, const QString& section, int slot_count)
{
    const division_settings& d = organ().divisions[division];
    int available = 0;
    for (int i = 0; i < slot_count; ++i) {
        const stop_slot& slot = d.stop_slots[static_cast<std::size_t>(i)];
        const QString want = ini_value_in(bytes, section, stop_key(i));
        require_value(slot.stop_name, "stop name");
        require(slot.stop_available == !want.isEmpty(), "a slot is available when its key has a value", stop_key(i));
        require(slot.stop_name == (want.isEmpty() ? QStringLiteral("not available") : want), "slot caption",
                section + "/" + stop_key(i) + ": " + slot.stop_name);
        available += slot.stop_available ? 1 : 0;
    }
    require(num(d.available_stop_count) == available, "available_stop_count counts the available slots");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // kept to the end: its static teardown would race the font caches
    set_message_box_service(std::make_unique<no_message>());
    scratch();
    organ().main.stop_list_name = QStringLiteral("fuzz.pipes");
    division_window(pedal_division);  // made once: the fonts are looked up here, not per input
    division_window(grand_orgue);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = input_bytes(data, size);
    scratch().write(QStringLiteral("listes/fuzz.pipes"), bytes);

    division_window(pedal_division).activate();
    division_window(grand_orgue).activate();

    const bool pedal_has_first_stop = !ini_value_in(bytes, QStringLiteral("pedal"), stop_key(0)).isEmpty();
    require_slots(bytes, pedal_division, pedal_has_first_stop ? QStringLiteral("pedal") : QStringLiteral("manual"),
                  pedal_stop_slots);
    require_slots(bytes, grand_orgue, QStringLiteral("manual"), manual_stop_slots);
    return 0;
}
