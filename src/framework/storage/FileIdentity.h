#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>

// Which file a name stands for, to tell whether two names are one file (a hard link, a
// second path, the same file named twice on a command line).
//
// Where the file system numbers files (device and inode, volume and file index), the
// numbers say it. Where it numbers names instead (a network folder mounted through FUSE,
// a share without file indexes: CPlatformFile::FileNumbers::bPerName), two names of one
// file have different numbers, so there the file's size, modification time and bytes
// (SHA-256) say it; two copies alike in all three count as one file there, which only
// refuses a copy made and left untouched within the file system's time step.
//
// An identity of a name that cannot be examined is not valid and is the same as no other
// file (Same), though equal to another such one for a container's sake. qHash and
// std::hash go with ==, for QSet and std::unordered_set.
class CFileIdentity
{
public:
    CFileIdentity() = default;
    // The identity of the file strPath names now, links followed.
    static CFileIdentity Of(const QString& strPath);
    // Whether two paths name one existing file.
    static bool Same(const QString& strA, const QString& strB);

    bool IsValid() const { return m_bValid; }
    // Whether the contents, not the numbers, tell this file.
    bool IsByContents() const { return m_bByContents; }

    bool operator==(const CFileIdentity& other) const;
    std::size_t Hash(std::size_t nSeed = 0) const;

private:
    bool m_bValid = false;
    bool m_bByContents = false;
    quint64 m_nDevice = 0;
    quint64 m_nFile = 0; // where the numbers tell the file
    qint64 m_nSize = 0;  // where the contents tell it
    qint64 m_nModifiedMs = 0;
    QByteArray m_digest;
};

inline std::size_t qHash(const CFileIdentity& identity, std::size_t nSeed = 0)
{
    return identity.Hash(nSeed);
}

template <>
struct std::hash<CFileIdentity>
{
    std::size_t operator()(const CFileIdentity& identity) const { return identity.Hash(); }
};
