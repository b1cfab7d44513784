#pragma once

#include <algorithm>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "common/RecordFileSeam.h"

// What a power cut leaves of what a save had not synced, chosen at random:
// - each 512-byte sector a write covered holds its old bytes or its new ones;
//   where the write made the file longer, the longer size may not have
//   reached the disk at all, or have reached it before the data (zeros);
// - a cut may not have reached the disk: the cut bytes come back;
// - a name made since its folder was synced may not be there: the path names
//   what it named before (nothing, or the old bytes).
// Called from a save's step hook, in the process that is then ended.
inline bool PowerCut(const Unsynced& unsynced, std::mt19937& random)
{
    constexpr qint64 sector = 512;
    for (const UnsyncedCut& c : unsynced.cuts) {
        if (random() % 2 && !c.cutOff.isEmpty()
            && pwrite(c.fd, c.cutOff.constData(), size_t(c.cutOff.size()), off_t(c.size)) != c.cutOff.size())
            return false;
    }
    for (const UnsyncedWrite& w : unsynced.writes) {
        const qint64 end = w.offset + w.after.size();
        const qint64 oldEnd = w.offset + w.before.size();
        const bool grown = oldEnd < end;
        // Where the file grew, the new size itself may be lost.
        const bool sizeLost = grown && random() % 3 == 0;
        for (qint64 at = w.offset; at < end;) {
            const qint64 next = std::min(end, (at / sector + 1) * sector);
            const qint64 i = at - w.offset;
            QByteArray piece = w.after.mid(i, next - at);
            if (random() % 2) {
                // Bytes the file did not have before come back as zeros.
                piece = w.before.mid(i, next - at);
                piece += QByteArray(next - at - piece.size(), '\0');
            }
            if (pwrite(w.fd, piece.constData(), size_t(piece.size()), off_t(at)) != piece.size())
                return false;
            at = next;
        }
        if (sizeLost && ftruncate(w.fd, off_t(oldEnd)) != 0)
            return false;
    }
    for (const UnsyncedName& n : unsynced.names) {
        if (random() % 2 == 0)
            continue;
        if (!n.existed) {
            QFile::remove(n.path);
            continue;
        }
        QFile back(n.path);
        if (!back.open(QIODevice::WriteOnly | QIODevice::Truncate) || back.write(n.before) != n.before.size())
            return false;
    }
    return true;
}

// A write torn for certain: every other sector from the record's second on
// put back as it was (zeros where the write made the file longer).
inline bool TearForCertain(const UnsyncedWrite& w)
{
    constexpr qint64 sector = 512;
    const qint64 end = w.offset + w.after.size();
    for (qint64 at = (w.offset / sector + 1) * sector; at < end; at += 2 * sector) {
        const qint64 n = std::min(sector, end - at);
        QByteArray piece = w.before.mid(at - w.offset, n);
        piece += QByteArray(n - piece.size(), '\0');
        if (pwrite(w.fd, piece.constData(), size_t(n), off_t(at)) != n)
            return false;
    }
    return true;
}
