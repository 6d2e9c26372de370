#pragma once
// A save run in a child process of the test, under a file-size limit: whether
// the child lived through it, the messages it showed and what `outputtext` got.

#include "generation/organ_description.h"
#include "generation/save.h"
#include "support/child_process.h"
#include "support/fakes.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <vector>

namespace talverne::testing {

struct child_save {
    bool ended_normally = false;
    std::vector<recorded_message> messages;
    QString output_text;
};

inline child_save save_in_child(rlim_t file_size_limit)
{
    child_process child(
        [](int to_test) {
            message_log& log = install_message_recorder();
            save_odf();
            QByteArray said;
            QDataStream out(&said, QIODevice::WriteOnly);
            out << organ().output_text << qint32(log.messages.size());
            for (const recorded_message& m : log.messages)
                out << m.text << m.title << qint32(static_cast<int>(m.icon));
            send_to_test(to_test, said);
        },
        file_size_limit);
    child_save r;
    QDataStream in(child.read());
    qint32 count = 0;
    in >> r.output_text >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        recorded_message m{};
        qint32 icon = 0;
        in >> m.text >> m.title >> icon;
        m.icon = static_cast<message_icon>(icon);
        r.messages.push_back(m);
    }
    r.ended_normally = child.ended_normally();
    return r;
}

}  // namespace talverne::testing
