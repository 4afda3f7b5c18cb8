#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What a file held when the program last read or wrote it: its size, modification time
// and a hash of its bytes. A recovery copy keeps the stamp of the file it was made from,
// so that a copy is never restored over a file that has changed since.
//
// The hash is formed when it is first needed, from the bytes the stamp was made of (kept,
// shared, until then): opening and saving a statement do not pay for it, only its first
// recovery copy or a comparison does. One stamp is not to be hashed from two threads at
// once; Hashed() gives a copy that needs no more work, to hand to another thread.
class CFileStamp
{
public:
    CFileStamp() = default;
    static CFileStamp Of(qint64 nSize, qint64 nModifiedMs, const QByteArray& bytes);
    // The stamp of a file as it is now: CSourceFile::StampOf.

    bool IsValid() const { return m_bHashPending || !m_hash.isEmpty(); }
    // The same bytes (the time alone may differ: a copy of the file, a touch).
    bool SameContents(const CFileStamp& other) const
    {
        return IsValid() && m_nSize == other.m_nSize && Hash() == other.Hash();
    }
    qint64 Size() const { return m_nSize; }
    qint64 ModifiedMs() const { return m_nModifiedMs; }
    // SHA-256 of the bytes, hexadecimal; empty for a stamp that is not valid.
    const QByteArray& Hash() const;
    // This stamp with its hash formed (also kept here).
    CFileStamp Hashed() const;

    QJsonObject ToJson() const;
    static CFileStamp FromJson(const QJsonObject& object);

private:
    qint64 m_nSize = -1;
    qint64 m_nModifiedMs = 0;
    mutable QByteArray m_hash; // SHA-256, hexadecimal, once formed
    mutable QByteArray m_bytes; // what the hash is formed of, until it is
    mutable bool m_bHashPending = false;
};
