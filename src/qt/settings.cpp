/*
 * Looks up and replaces single entries in a small text file of "key=value" lines. No state is held
 * between calls: each read or write parses the whole file again through one size-capped reader. A
 * write carries over the other entries and replaces the file in one step.
 */
#include "qt/settings.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace corvella::qtui {

namespace {

// Far more than the few settings there are; a larger file is not ours.
constexpr qint64 MaxBytes = 4096;

QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Asking for one byte past the limit tells a full file from an oversized one: 4096 bytes pass,
    // 4097 do not.
    const QByteArray bytes = f.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes) return {};
    return QString::fromUtf8(bytes).split('\n');
}

}  // namespace

QString ReadSetting(const QString& path, const QString& key) {
    const QStringList lines = linesOf(path);
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            // Two lines are allowed because "1.25\n" splits into "1.25" and an empty string.
            if (key == "zoom" && lines.size() <= 2 && !line.isEmpty()) return line;
            continue;
        }
        if (line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return {};
}

bool WriteSetting(const QString& path, const QString& key, const QString& value) {
    QStringList out;
    const QStringList lines = linesOf(path);
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        // The first form's bare zoom line is kept as "zoom=".
        if (!line.isEmpty() && !line.contains('=') && lines.size() <= 2) line = "zoom=" + line;
        const qsizetype eq = line.indexOf('=');
        // Skipping every old entry of the key also collapses duplicates into the one appended
        // below.
        if (eq <= 0 || line.left(eq).trimmed() == key) continue;
        out << line;
    }
    out << key + "=" + value;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write((out.join('\n') + '\n').toUtf8());
    // commit() fails if an earlier write did, and the old file then stays in place.
    return f.commit();
}

bool ReadGuidesSetting(const QString& path) { return ReadSetting(path, "guides").toLower() != "off"; }

bool WriteGuidesSetting(const QString& path, bool on) { return WriteSetting(path, "guides", on ? "on" : "off"); }

}  // namespace corvella::qtui
