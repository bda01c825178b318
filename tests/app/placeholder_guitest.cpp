/*
 * Checks that a bare wxFrame reports itself shown.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include "support/guitest.h"
// Destroy() defers deletion until idle time.
TEST(PlaceholderGui, FrameShows) { auto *f = new wxFrame(nullptr, wxID_ANY, "x"); f->Show(); kestro::test::Pump(100); EXPECT_TRUE(f->IsShown()); f->Destroy(); }
