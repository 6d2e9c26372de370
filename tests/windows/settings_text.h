/*
 * Builds the bytes of a sectioned key=value file from an ordered list of entries. A test takes the
 * list from demo_settings, alters it with set_key and turns it into text with settings_text.
 * Entries of one section must stay together, because a header is written whenever the section
 * differs from that of the entry before.
 */
#pragma once
// A settings file for window tests: a full French configuration whose keys a test
// can change or drop.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace talverne::testing {

struct settings_key {
    QString section;
    QString key;
    std::optional<QString> value;  // nothing: the key is left out
};

// The given folder becomes dest2, which the default of 2 selects.
inline std::vector<settings_key> demo_settings(const QString& output_folder)
{
    return {
        {"global", "language", "french"},
        {"global", "advanced", "false"},
        {"default", "volumeorgan", "80"},
        {"default", "volumepedal", "120"},
        {"default", "volumemanual1", "110"},
        {"default", "volumemanual2", "100"},
        {"default", "volumemanual3", "90"},
        {"default", "nbkeypedal", "30"},
        {"default", "nbkeymanuals", "56"},
        {"midi", "pedal", "4"},
        {"midi", "Manual1", "1"},
        {"midi", "Manual2", "2"},
        {"midi", "Manual3", "3"},
        {"pipes_lists", "list1", "demo.pipes"},
        {"pipes_lists", "list2", "second.pipes"},
        {"pipes_lists", "list3", "third.pipes"},
        {"pipes_lists", "default", "1"},
        {"pipes_path", "pipes_path1", "C:\\samples1\\"},
        {"pipes_path", "pipes_path2", "C:\\samples2\\"},
        {"pipes_path", "pipes_path3", "C:\\samples3\\"},
        {"pipes_path", "pipes_path4", "C:\\samples4\\"},
        {"pipes_path", "pipes_path5", "C:\\samples5\\"},
        {"pipes_path", "default", "2"},
        {"Dest_path", "dest1", "C:\\odf1"},
        {"Dest_path", "dest2", output_folder},
        {"Dest_path", "dest3", "C:\\odf3"},
        {"Dest_path", "dest4", "C:\\odf4"},
        {"Dest_path", "dest5", "C:\\odf5"},
        {"Dest_path", "default", "2"},
        {"Dest_text", "text1", "Dossier un"},
        {"Dest_text", "text2", "Dossier deux"},
        {"Dest_text", "text3", "Dossier trois"},
        {"Dest_text", "text4", "Dossier quatre"},
        {"Dest_text", "text5", "Dossier cinq"},
    };
}

// Changes an entry already in the list; a name that is not there, or differs in case, is ignored.
// Each section and key pair must occur once, since the value is moved into the first match.
inline void set_key(std::vector<settings_key>& keys, const QString& section, const QString& key,
                    std::optional<QString> value)
{
    for (settings_key& k : keys)
        if (k.section == section && k.key == key)
            k.value = std::move(value);
}

inline QByteArray settings_text(const std::vector<settings_key>& keys)
{
    QByteArray out;
    QString section;
    for (const settings_key& k : keys) {
        // The header is written before the value is looked at, so a section whose keys are all
        // dropped still leaves its header.
        if (k.section != section) {
            section = k.section;
            out += "[" + section.toUtf8() + "]\r\n";
        }
        // An empty string gives "key=", while a missing value gives no line at all.
        if (k.value)
            out += k.key.toUtf8() + "=" + k.value->toUtf8() + "\r\n";
    }
    return out;
}

}  // namespace talverne::testing
