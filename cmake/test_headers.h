// Precompiled for tests, after system_headers.h.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
