#pragma once

#include <QString>

// Makes a folder's entries durable: after a file has been renamed into place, the rename
// itself lives only in the folder, so a power cut can lose it until the folder is synced.
// True when the folder could be opened and synced (or the platform has no such step).
bool SyncDirectory(const QString& strDir);

// The folder a file's entry lives in, as QFileInfo::absolutePath gives it. An absolute path
// that is plainly clean (no step starting with a dot, no doubled or back slash) is cut at its last
// slash without asking the file system: every save asks for it.
QString FolderOfFile(const QString& strFilePath);
