// Mesa's software OpenGL driver leaves allocations behind when it is unloaded at exit, in code
// the leak checker cannot name, so leak checking is off for these tests; address and
// behaviour errors are still caught.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
