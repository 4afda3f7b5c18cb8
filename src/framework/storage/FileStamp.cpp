/*
 * Puts off hashing: Of keeps the bytes, and the first Hash() call replaces them with their digest.
 * Hashed and ToJson go through Hash(), while FromJson starts from a stored digest and needs no
 * bytes.
 */
#include "framework/storage/FileStamp.h"

#include <QCryptographicHash>
#include <QIODevice>

using namespace Qt::StringLiterals;

CFileStamp CFileStamp::Of(qint64 nSize, qint64 nModifiedMs, const QByteArray& bytes)
{
    CFileStamp stamp;
    stamp.m_nSize = nSize;
    stamp.m_nModifiedMs = nModifiedMs;
    stamp.m_bytes = bytes;
    stamp.m_bHashPending = true;
    return stamp;
}

const QByteArray& CFileStamp::Hash() const
{
    if (m_bHashPending) {
        m_hash = QCryptographicHash::hash(m_bytes, QCryptographicHash::Sha256).toHex();
        m_bytes = QByteArray();
        m_bHashPending = false;
    }
    return m_hash;
}

CFileStamp CFileStamp::Hashed() const
{
    Hash();
    // Copied after Hash(), so the copy has no work pending.
    return *this;
}

QJsonObject CFileStamp::ToJson() const
{
    QJsonObject object;
    object.insert(u"size"_s, double(m_nSize));
    object.insert(u"modified"_s, double(m_nModifiedMs));
    object.insert(u"sha256"_s, QString::fromLatin1(Hash()));
    return object;
}

CFileStamp CFileStamp::FromJson(const QJsonObject& object)
{
    CFileStamp stamp;
    const QByteArray hash = object.value(u"sha256"_s).toString().toLatin1();
    // 32 bytes of SHA-256 make 64 hexadecimal digits; another length, or a missing key, gives a
    // stamp that is not valid.
    if (hash.size() != 64)
        return stamp;
    stamp.m_nSize = qint64(object.value(u"size"_s).toDouble(-1));
    stamp.m_nModifiedMs = qint64(object.value(u"modified"_s).toDouble());
    stamp.m_hash = hash;
    return stamp;
}
