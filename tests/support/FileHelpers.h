#pragma once

#include <QByteArray>
#include <QString>

// The whole content of a file, or "<missing>" when it cannot be read (so that a comparison
// with the expected bytes names the fault).
QByteArray ReadFile(const QString& strPath);

// Writes bytes as the whole content of a file; false when it cannot be written completely.
[[nodiscard]] bool WriteFile(const QString& strPath, const QByteArray& bytes);

// Makes strLink a second name (a hard link) of the existing file strTarget.
[[nodiscard]] bool MakeHardLink(const QString& strTarget, const QString& strLink);
