#pragma once
// The starting point of every generation test: a fresh organ description with
// messages recorded, and the default services put back afterwards.

#include "generation/organ_description.h"
#include "platform/paths.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <QString>
#include <gtest/gtest.h>

namespace talverne::testing {

class OrganFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_organ();
        log = &install_message_recorder();
    }
    void TearDown() override { restore_services(); }

    message_log* log = nullptr;
};

// The same, with the program folder in a temporary folder of the test's own.
class ProgramFolderFixture : public OrganFixture {
protected:
    void SetUp() override
    {
        OrganFixture::SetUp();
        set_program_folder(program.path());
    }
    void TearDown() override
    {
        set_program_folder(QString());
        OrganFixture::TearDown();
    }

    temp_folder program;
};

}  // namespace talverne::testing
