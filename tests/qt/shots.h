// Pictures of front-end screens, saved when CORVELLA_SHOTS names a folder, so a
// developer can look at what a test showed.
#pragma once

#include <QDir>
#include <QWidget>

namespace corvella::qttest {

inline void saveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("CORVELLA_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w.grab().save(QDir(dir).filePath(name));
}

}  // namespace corvella::qttest
