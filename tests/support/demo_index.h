#pragma once
// The keys of the demo data's keyed files, for tests that compare with them.
// Header-only; the test program links the keyed engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyed/engine.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace morvan::testing {

// The keys of an index of the demo data ("DEMO.SY"), in key order, trailing
// NUL bytes cut.
inline std::vector<std::string> DemoIndexKeys(const std::string& name) {
  platform::FileSystem files(DemoDataDir() + "/DATA");
  keyed::Engine engine(files);
  int length = 0;
  char flag = 0;
  std::vector<std::string> keys;
  EXPECT_EQ(engine.Open(1, name, length, flag), 0) << name;
  std::string key;
  int record = 0;
  for (int e = engine.Find(1, keyed::EngineFunction::kFindFirst, "", key, record); e == 0;
       e = engine.Find(1, keyed::EngineFunction::kNext, "", key, record))
    keys.push_back(key.substr(0, key.find_last_not_of('\0') + 1));
  engine.Close(1);
  return keys;
}

}  // namespace morvan::testing
