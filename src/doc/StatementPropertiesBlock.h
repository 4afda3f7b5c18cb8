#pragma once

#include "doc/StatementProperties.h"

#include <QByteArray>
#include <QString>

// The statement's properties as an optional block behind the last item record of the
// statement file. A statement without properties has no block, so its file is exactly the
// tables; a reader that stops after the last record never sees the block.
//
// Block (little-endian):
//   "MKRV" · version (uint16, now 1) · payload length (uint32) · payload ·
//   CRC-16 of the payload (uint16, qChecksum)
// Payload of version 1:
//   period kind (uint8: 0 none, 1 month, 2 range) · first day · last day (int64 Julian day
//   numbers, 0 without a period) · note length in bytes (uint32) · note (UTF-8)
//
// A later version keeps the signature and the framing, so an older program can tell a
// block it does not know from a damaged one; both are skipped, never refused.
class CStatementPropertiesBlock
{
public:
    static constexpr int kVersion = 1;
    // The most bytes read behind the last record; more is not a block of ours.
    static constexpr qint64 kMaxBytes = 64 * 1024;

    // The block for properties; empty when there is nothing to store.
    static QByteArray Encode(const CStatementProperties& properties);

    struct Decoded
    {
        CStatementProperties properties;
        // Empty when the bytes were a block of ours (or there were none); otherwise a short
        // word for the status bar why they were skipped.
        QString strNotice;
    };
    // The bytes behind the last record (at most kMaxBytes + 1 of them).
    static Decoded Decode(const QByteArray& bytes);

    // The status-bar words of a skipped block.
    static QString DamagedNotice();
    static QString NewerVersionNotice();

private:
    static bool DecodePayload(const QByteArray& payload, CStatementProperties& properties);
};
