// Linked into the wholly static executables, which are linked with
// --wrap=dlopen: SQLite's extension loading, the only caller of dlopen in
// them, is never used, so every load simply fails here.
extern "C" void* __wrap_dlopen(const char*, int) {
  return nullptr;
}
