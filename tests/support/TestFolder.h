#pragma once

#include <QTemporaryDir>

#include "common/CoreServices.h"

// A temporary program folder for the length of a test.
class TestFolder final : public ProgramFolder
{
public:
    TestFolder() { setProgramFolder(this); }
    ~TestFolder() override { setProgramFolder(nullptr); }

    QString path() const override { return m_dir.path() + u'/'; }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};
