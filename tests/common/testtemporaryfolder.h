#pragma once

#include "common/environmentoverride.h"

#include <memory>
#include <QTemporaryDir>

// The temporary folder of one test run: a folder of its own inside the system's, named so that
// it can never be taken for one of the program's, which TMPDIR names to the run and to what it
// starts. The folders the tests make go inside, out of reach of the start-up sweep of a run of
// the program beside them. Made before the application object, whose threads read TMPDIR too.
class TestTemporaryFolder
{
public:
    TestTemporaryFolder();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<EnvironmentOverride> m_variable;
};
