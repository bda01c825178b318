// For test programs without a display: the wx console library initialised around all the tests of
// the program. One source file of the program registers it:
//   const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new kestro::test::WxLibrary);
#pragma once
#include <gtest/gtest.h>
#include <wx/init.h>

namespace kestro::test {

class WxLibrary : public ::testing::Environment
{
public:
    void SetUp() override { initializer = new wxInitializer; }
    void TearDown() override { delete initializer; }

private:
    wxInitializer* initializer = nullptr;
};

} // namespace kestro::test
