#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

// A records file that holds far more records than it takes room for: real
// records at its start and at its end, and a hole between them, which reads
// back as empty records. It is made on tmpfs only, where a hole is read fast
// and without taking memory; a disk file system would fill its cache with the
// zeros. isValid() is false where no such file could be made (no /dev/shm, or
// one that keeps no holes), and a test then skips.
class SparseArchive
{
public:
    // `records` records of `recordSize` bytes in all: `first` (whole records)
    // from the start, `last` (whole records) up to the end.
    SparseArchive(const QString& name, int recordSize, qint64 records, const QByteArray& first,
                  const QByteArray& last)
        : m_dir(QStringLiteral("/dev/shm/sparse-XXXXXX")), m_path(m_dir.filePath(name))
    {
        if (!QFileInfo(QStringLiteral("/dev/shm")).isDir() || !m_dir.isValid())
            return;
        const qint64 size = records * recordSize;
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(first) != first.size() || !file.resize(size)
            || !file.seek(size - last.size()) || file.write(last) != last.size())
            return;
        file.close();
        struct stat info = {};
        m_valid = stat(QFile::encodeName(m_path).constData(), &info) == 0 && info.st_size == size
            && qint64(info.st_blocks) * 512 < size / 2;
    }

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};
