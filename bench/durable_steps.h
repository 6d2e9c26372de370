#pragma once
// The durable steps of a save that never replaces a file, done with bare system
// calls on bytes already encoded: the baseline of the save's benchmark, so it
// shares no code with the save. The folder is opened; an unnamed file in it is
// written, flushed and linked to its name; the folder is flushed. Where the file
// system has no unnamed files, a hidden named file is written, flushed and
// renamed to a name it may not replace instead, as the platform code does.

#include <QByteArray>

namespace talverne::bench {

enum class durable_route { unnamed_file, named_temporary };

struct durable_outcome {
    int error = 0;  // 0 or an errno value
    durable_route route = durable_route::unnamed_file;
};

// `refuse_unnamed` takes the named route as on a file system without unnamed files.
durable_outcome write_durably_by_hand(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes,
                                      bool refuse_unnamed);

}  // namespace talverne::bench
