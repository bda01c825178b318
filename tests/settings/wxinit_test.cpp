// The settings tests run inside an initialised wx console library (standard paths need its traits).
#include <gtest/gtest.h>
#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_init = new wxInitializer; }
    void TearDown() override { delete m_init; }

private:
    wxInitializer* m_init = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace
