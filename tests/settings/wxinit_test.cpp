// The settings tests run inside an initialised wx console library (standard paths need its traits).
#include "support/wxlibrary.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new kestro::test::WxLibrary);

} // namespace
