#pragma once

#include <QString>

// Makes a folder's entries durable: after a file has been renamed into place, the rename
// itself lives only in the folder, so a power cut can lose it until the folder is synced.
// True when the folder could be opened and synced (or the platform has no such step).
bool SyncDirectory(const QString& strDir);
